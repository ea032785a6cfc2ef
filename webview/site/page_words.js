// The player's own word file: chosen with the page's button or dropped onto
// the page, read by the game's own reader by the rules of velmor.dic on the
// desktop, kept in the browser's storage so that the next visit (offline
// too) starts with it, and removable. Loaded before page.js.
'use strict';

var velmorStarts = velmorStarts || [];
var velmorPreRuns = velmorPreRuns || [];

const velmorWords = (function() {
  // Where the game looks for the player's file before its first deal: its
  // working directory, the root of the module's file system.
  const kStartFile = '/velmor.dic';
  const kChosenFile = '/velmor-chosen.dic';
  // The largest file the page takes: the module's memory (2 GiB at most)
  // must hold its text and four bytes a line, a file of empty lines being
  // five times its size there. The largest word lists are a tenth of this.
  const kLargest = 256 * 1024 * 1024;
  const kDatabase = 'velmor';
  const kStore = 'words';
  const kKey = 'file';

  // The file in use: {name, added, kept} (kept: true, false, or null while
  // it is being kept); null with the built-in list alone.
  let inUse = null;
  // What the page last measured of a file taken, in ms (the benchmark
  // reads it): choose to bytes in memory, bytes to words in the list, and
  // choose to ready.
  const timings = {read: 0, load: 0, ready: 0};
  // One file at a time, in the order they came.
  let queue = Promise.resolve();

  // ---- The browser's storage ----

  function request(r) {
    return new Promise(function(resolve, reject) {
      r.onsuccess = function() { resolve(r.result); };
      r.onerror = function() { reject(r.error); };
    });
  }

  function openStore() {
    return new Promise(function(resolve, reject) {
      const r = indexedDB.open(kDatabase, 1);
      r.onupgradeneeded = function() { r.result.createObjectStore(kStore); };
      r.onsuccess = function() { resolve(r.result); };
      r.onerror = function() { reject(r.error); };
      r.onblocked = function() { reject(new Error('blocked')); };
    });
  }

  // Runs `work` on the store in a transaction of `mode`; resolves once the
  // transaction is done, with what `work` resolved to.
  async function withStore(mode, work) {
    const database = await openStore();
    try {
      const transaction = database.transaction(kStore, mode);
      const done = new Promise(function(resolve, reject) {
        transaction.oncomplete = resolve;
        transaction.onerror = function() { reject(transaction.error); };
        transaction.onabort = function() { reject(transaction.error || new Error('aborted')); };
      });
      const result = await work(transaction.objectStore(kStore));
      await done;
      return result;
    } finally {
      database.close();
    }
  }

  function readKept() {
    return withStore('readonly', function(store) { return request(store.get(kKey)); });
  }

  async function keep(name, bytes) {
    await withStore('readwrite', function(store) {
      return request(store.put({name: name, bytes: new Blob([bytes])}, kKey));
    });
    // Asked once something is kept: a browser may then keep it through a
    // shortage of space. Refused or not, the file is kept as long as the
    // browser keeps the site's data.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function() {});
    }
  }

  function forget() {
    return withStore('readwrite', function(store) { return request(store.delete(kKey)); });
  }

  // ---- What the page says ----

  function count(n) {
    const tens = n % 100, ones = n % 10;
    const word = tens >= 11 && tens <= 14 ? 'слов' :
                 ones === 1 ? 'слово' : ones >= 2 && ones <= 4 ? 'слова' : 'слов';
    return n.toLocaleString('ru-RU') + ' ' + word;
  }

  function megabytes(bytes) {
    return (bytes / (1024 * 1024)).toLocaleString('ru-RU', {maximumFractionDigits: 1}) + ' МБ';
  }

  function inUseText() {
    if (!inUse) return 'Слова игры — только встроенные.';
    let text = 'Свои слова: «' + inUse.name + '», добавлено ' + count(inUse.added) + '.';
    if (inUse.kept === false) {
      text += ' Браузер не дал их сохранить: после перезагрузки страницы их не будет.';
    }
    return text;
  }

  // `problem`: what went wrong with a file just given, said before what is
  // in use now.
  function say(problem) {
    document.getElementById('words-said').textContent =
        problem ? problem + ' ' + (inUse ? 'В игре по-прежнему «' + inUse.name + '».' :
                                           'Слова игры — только встроенные.')
                : inUseText();
    document.getElementById('words-remove').hidden = !inUse;
  }

  function sayReading(name) {
    document.getElementById('words-said').textContent = 'Читаю «' + name + '»…';
  }

  // ---- A file given by the player ----

  async function take(file, chosenAt) {
    const name = file.name;
    if (file.size > kLargest) {
      return say('«' + name + '» слишком велик (' + megabytes(file.size) + '): странице по силам ' +
                 'файл слов до ' + megabytes(kLargest) + '. Из него ничего не добавлено.');
    }
    sayReading(name);
    let bytes;
    try {
      // Read off the page's thread: a long file does not hold the page up.
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      return say('«' + name + '» не удалось прочитать. Из него ничего не добавлено.');
    }
    timings.read = performance.now() - chosenAt;
    // A text file never holds a NUL byte; a picture, an archive or a
    // document picked by mistake (or text in UTF-16) does, near its start.
    if (bytes.indexOf(0) >= 0) {
      return say('«' + name + '» — не текстовый файл: нужен текст в UTF-8 или Windows-1251, ' +
                 'слово в строке. Из него ничего не добавлено.');
    }
    const loadFrom = performance.now();
    // The file system keeps the bytes as they are, without a copy.
    Module.FS.writeFile(kChosenFile, bytes, {canOwn: true});
    const added = Module.ccall('velmor_words_use', 'number', ['string'], [kChosenFile]);
    Module.FS.unlink(kChosenFile);
    timings.load = performance.now() - loadFrom;
    if (added === 0) {
      return say('В «' + name + '» нет ни одной строки, которую игра могла бы взять. ' +
                 'Из него ничего не добавлено.');
    }
    inUse = {name: name, added: added, kept: null};
    say();
    timings.ready = performance.now() - chosenAt;
    const taken = inUse;
    try {
      await keep(name, bytes);
      taken.kept = true;
    } catch (e) {
      taken.kept = false;
    }
    if (inUse === taken) say();
  }

  async function remove() {
    if (!inUse) return;
    Module.ccall('velmor_words_remove', null, [], []);
    const wasKept = inUse.kept !== false;
    inUse = null;
    if (!wasKept) return say();
    try {
      await forget();
      say();
    } catch (e) {
      say('Браузер не дал убрать файл из хранилища: при следующем заходе он вернётся.');
    }
  }

  function enqueue(work) {
    queue = queue.then(work).catch(function() {});
    return queue;
  }

  function give(file) {
    const chosenAt = performance.now();
    return enqueue(function() { return take(file, chosenAt); });
  }

  function carriesFiles(event) {
    return event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  }

  // ---- Start ----

  // Read while the module loads; the game waits for it before its first
  // deal, as the desktop reads velmor.dic before its own.
  let keptRecord = null, keptUnread = false;
  // No storage at all (a private window) is no problem; a file kept that
  // cannot be given back is, and is said.
  const keptRead = readKept().catch(function() { return null; }).then(async function(record) {
    if (!record) return;
    try {
      keptRecord = {name: record.name, bytes: new Uint8Array(await record.bytes.arrayBuffer())};
    } catch (e) {
      keptUnread = true;
    }
  });

  velmorPreRuns.push(function() {
    Module.addRunDependency('velmor-words');
    keptRead.then(function() {
      if (keptRecord) Module.FS.writeFile(kStartFile, keptRecord.bytes, {canOwn: true});
    }).finally(function() {
      Module.removeRunDependency('velmor-words');
    });
  });

  // What the game made of the file kept, once its main has run (the module
  // is up before main, and main runs in the same task).
  function sayStarted() {
    const added = keptRecord ? Module.ccall('velmor_words_added', 'number', [], []) : 0;
    if (added > 0) inUse = {name: keptRecord.name, added: added, kept: true};
    keptRecord = null;
    document.getElementById('words').hidden = false;
    say(keptUnread ? 'Сохранённый файл слов не удалось прочитать из хранилища браузера.' : '');
  }

  velmorStarts.push(function() {
    Promise.resolve().then(sayStarted);
    const chooser = document.getElementById('words-file');
    document.getElementById('words-choose').addEventListener('click', function() {
      chooser.click();
    });
    chooser.addEventListener('change', function() {
      const file = chooser.files[0];
      // The same file may be chosen again (changed meanwhile).
      if (file) give(file).then(function() { chooser.value = ''; });
    });
    document.getElementById('words-remove').addEventListener('click', function() {
      enqueue(remove);
    });
    document.addEventListener('dragover', function(event) {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      document.body.classList.add('words-dropping');
    });
    document.addEventListener('dragleave', function(event) {
      if (!event.relatedTarget) document.body.classList.remove('words-dropping');
    });
    document.addEventListener('drop', function(event) {
      document.body.classList.remove('words-dropping');
      if (!carriesFiles(event)) return;
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file) give(file);
    });
  });

  return {timings: timings, give: give};
})();

// The lines of the file in use as the game holds them, for the page's tests.
function velmorWordsOfFile() {
  return JSON.parse(Module.UTF8ToString(Module._velmor_words_of_file()));
}
