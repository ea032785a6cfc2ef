// The page's side of webview/PageReader and webview/PageInputs: the reader's
// elements over the board, inside <main id="game">, in one <div id="reader">
// laid over the canvas; the finder's boxes among them as <input>s. Linked
// with --js-library.
mergeInto(LibraryManager.library, {
  $velmorReader: {
    root: null,
    elements: {},
    later: false,
    // The root takes the canvas's place and size, whatever size the page
    // shows the board at; the elements are in hundredths of it.
    start: function() {
      const root = document.createElement('div');
      root.id = 'reader';
      const board = document.getElementById('board');
      board.insertAdjacentElement('afterend', root);
      const fit = function() {
        root.style.left = board.offsetLeft + 'px';
        root.style.top = board.offsetTop + 'px';
        root.style.width = board.offsetWidth + 'px';
        root.style.height = board.offsetHeight + 'px';
      };
      new ResizeObserver(fit).observe(board);
      window.addEventListener('resize', fit);
      fit();
      velmorReader.root = root;
      // A press by the element's default action (a reader's, or a click on
      // it), and the page's focus coming and going.
      root.addEventListener('click', function(event) {
        const index = velmorReader.indexOf(event.target);
        if (index === null || event.target.tagName === 'INPUT') return;
        event.preventDefault();
        Module._velmor_reader_press(index);
      });
      root.addEventListener('focusin', function(event) {
        const index = velmorReader.indexOf(event.target);
        if (index !== null) Module._velmor_reader_focus_came(index);
      });
      root.addEventListener('focusout', function(event) {
        const index = velmorReader.indexOf(event.target);
        if (index === null || velmorReader.indexOf(event.relatedTarget) !== null) return;
        Module._velmor_reader_focus_left(index);
      });
    },
    indexOf: function(element) {
      if (!element || !element.dataset || element.dataset.velmor === undefined) return null;
      return Number(element.dataset.velmor);
    },
  },

  velmor_reader_make__deps: ['$velmorReader'],
  velmor_reader_make: function(index, element, stack) {
    if (!velmorReader.root) velmorReader.start();
    const made = index < 0 ? velmorReader.root : document.createElement(UTF8ToString(element));
    made.dataset.velmor = String(index);
    if (index >= 0) {
      made.style.zIndex = String(stack);
      velmorReader.root.appendChild(made);
    }
    velmorReader.elements[index] = made;
  },

  velmor_reader_set__deps: ['$velmorReader'],
  velmor_reader_set: function(index, names, values, count) {
    const element = velmorReader.elements[index];
    for (let i = 0; i < count; ++i) {
      const name = UTF8ToString(HEAPU32[(names >> 2) + i]);
      const pointer = HEAPU32[(values >> 2) + i];
      const value = pointer ? UTF8ToString(pointer) : null;
      if (name === 'text') {
        if (element.textContent !== (value || '')) element.textContent = value || '';
      } else if (value === null) {
        element.removeAttribute(name);
      } else if (element.getAttribute(name) !== value) {
        element.setAttribute(name, value);
      }
    }
  },

  velmor_reader_place__deps: ['$velmorReader'],
  velmor_reader_place: function(index, left, top, width, height) {
    const style = velmorReader.elements[index].style;
    style.left = left + '%';
    style.top = top + '%';
    style.width = width + '%';
    style.height = height + '%';
  },

  velmor_reader_focus__deps: ['$velmorReader'],
  velmor_reader_focus: function(index) {
    const element = index < 0 ? document.getElementById('board') : velmorReader.elements[index];
    if (!element || document.activeElement === element) return;
    // Only from the board and its elements: a part of the page of its own
    // (a file chooser) keeps what the player gave it.
    const active = document.activeElement;
    const game = document.getElementById('game');
    if (active && active !== document.body && !game.contains(active)) return;
    element.focus({preventScroll: true});
  },

  velmor_reader_later__deps: ['$velmorReader'],
  velmor_reader_later: function() {
    if (velmorReader.later) return;
    velmorReader.later = true;
    queueMicrotask(function() {
      velmorReader.later = false;
      Module._velmor_reader_update();
    });
  },

  velmor_input_setup__deps: ['$velmorReader', '$velmorInputCopy'],
  velmor_input_setup: function(index, font, enter, readOnly) {
    const input = velmorReader.elements[index];
    input.type = 'text';
    input.style.font = UTF8ToString(font);
    // A phone's keyboard: text, no capitals, corrections or suggestions of
    // its own (the box keeps its own rules); its Enter key named for what
    // Enter does.
    input.setAttribute('inputmode', 'text');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('autocorrect', 'off');
    input.spellcheck = false;
    if (UTF8ToString(enter)) input.setAttribute('enterkeyhint', UTF8ToString(enter));
    if (readOnly) return;
    let composing = false;
    const edited = function() {
      Module.ccall('velmor_input_edited', null, ['number', 'string', 'number'],
                   [index, input.value, input.selectionEnd === null ? input.value.length
                                                                    : input.selectionEnd]);
    };
    input.addEventListener('compositionstart', function() { composing = true; });
    // What an input method composes is checked once it is done.
    input.addEventListener('compositionend', function() {
      composing = false;
      edited();
    });
    input.addEventListener('input', function(event) {
      if (!composing && !event.isComposing) edited();
    });
    input.addEventListener('copy', velmorInputCopy);
    input.addEventListener('cut', velmorInputCopy);
  },

  // Copying takes the whole text when all that is shown is selected
  // (ui::CopiedText); cutting is copying in a box whose text is the
  // game's, and the box's own otherwise.
  $velmorInputCopy__deps: ['$velmorReader'],
  $velmorInputCopy: function(event) {
    const input = event.target;
    const index = velmorReader.indexOf(input);
    const copied = UTF8ToString(Module.ccall(
        'velmor_input_copied', 'number', ['number', 'string', 'number', 'number'],
        [index, input.value, input.selectionStart, input.selectionEnd]));
    if (!copied || !event.clipboardData) return;
    event.clipboardData.setData('text/plain', copied);
    event.preventDefault();
    if (event.type === 'cut' && !input.readOnly) {
      input.setRangeText('', input.selectionStart, input.selectionEnd, 'end');
      input.dispatchEvent(new InputEvent('input', {inputType: 'deleteByCut'}));
    }
  },

  velmor_input_show__deps: ['$velmorReader'],
  velmor_input_show: function(index, text, caret) {
    const input = velmorReader.elements[index];
    input.value = UTF8ToString(text);
    input.setSelectionRange(caret, caret);
    if (caret === 0) input.scrollLeft = 0;
  },

  velmor_page_upper: function(character, out, capacity) {
    return stringToUTF8(UTF8ToString(character).toUpperCase(), out, capacity);
  },
});
