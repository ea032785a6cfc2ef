// The pointer on the board: a mouse's buttons and moves, a finger's taps
// and drags, sent to the game (velmor_pointer) in CSS pixels on the canvas,
// and what it answers done as only the page can: the pointer held for the
// canvas, the board moved across the page by its drag strip, the pointer's
// looks. What a press or a move means is the game's to say.
'use strict';

var velmorStarts = velmorStarts || [];

const velmorPointer = (function() {
  const kind = {move: 0, press: 1, doubleClick: 2, release: 3, left: 4, captureLost: 5};
  const reply = {taken: 1, capture: 2, releaseCapture: 4, startMove: 8, follow: 16,
                 programPointer: 32, arrowPointer: 64};
  // vcl's shift flags.
  const flag = {shift: 1, alt: 2, control: 4, left: 8, right: 16, middle: 32};

  let board = null;
  let game = null;
  // The board's move from its place in the page's flow, in CSS pixels.
  const moved = {x: 0, y: 0};
  // While the board follows the pointer: where the pointer holds it.
  let grip = null;
  // The mouse's pointer, to hold, and where its pointer events last put it;
  // the finger that plays (the first down).
  let mouseId = null;
  let mouseAt = null;
  let fingerId = null;
  // A press the game holds the pointer for, until its release comes.
  let holding = false;
  // Whether the game took the last press of the right button.
  let rightTaken = false;

  function keysOf(event) {
    return (event.shiftKey ? flag.shift : 0) | (event.altKey || event.metaKey ? flag.alt : 0) |
        (event.ctrlKey ? flag.control : 0);
  }

  // A mouse event's buttons held, as vcl's flags (the DOM's bits: 1 the
  // left, 2 the right, 4 the middle).
  function buttonsOf(buttons) {
    return (buttons & 1 ? flag.left : 0) | (buttons & 2 ? flag.right : 0) |
        (buttons & 4 ? flag.middle : 0);
  }

  // The DOM's button (0 the left, 1 the middle, 2 the right) as vcl's.
  function buttonOf(button) {
    return button === 2 ? 1 : button === 1 ? 2 : 0;
  }

  // `at`: where on the page (client CSS pixels), a pointer event's place
  // (a mouse event's is rounded to whole pixels).
  function send(what, at, button, shift, touch) {
    const r = board.getBoundingClientRect();
    const bits = Module._velmor_pointer(what, button, at.x - r.left, at.y - r.top, r.width,
                                        r.height, shift);
    carryOut(what, bits, at, touch);
    return bits;
  }

  function carryOut(what, bits, at, touch) {
    const id = touch ? fingerId : mouseId;
    if ((what === kind.press || what === kind.doubleClick) && (bits & reply.taken)) {
      // Held for the canvas as long as a button is down, as a desktop window
      // holds the mouse a press began on: the drag and the release come
      // here wherever the pointer goes.
      holding = true;
      if (id !== null) {
        try {
          board.setPointerCapture(id);
        } catch (e) {
          // the pointer is up by now
        }
      }
    }
    if (bits & reply.releaseCapture) holding = false;
    if (bits & reply.startMove) grip = {x: at.x - moved.x, y: at.y - moved.y};
    if (!(bits & reply.follow)) {
      grip = null;
    } else if (grip && what === kind.move) {
      moveTo(at.x - grip.x, at.y - grip.y);
    }
    if (bits & reply.arrowPointer) {
      board.style.cursor = 'default';
    } else if (bits & reply.programPointer) {
      board.style.cursor = Module.velmorGameCursor || '';
    } else if (what === kind.move && !(bits & reply.taken) && !holding) {
      // Where the form is cut away the page shows its own.
      board.style.cursor = 'auto';
    }
  }

  // Moves the board, kept within the viewport so that it can never be
  // dragged out of reach (a board larger than the viewport goes no further
  // than to fill it).
  function moveTo(x, y) {
    const view = document.documentElement;
    const r = board.getBoundingClientRect();
    const homeLeft = r.left - moved.x, homeTop = r.top - moved.y;
    const room = (home, size, span) => [Math.min(0, span - size) - home,
                                        Math.max(0, span - size) - home];
    const [minX, maxX] = room(homeLeft, r.width, view.clientWidth);
    const [minY, maxY] = room(homeTop, r.height, view.clientHeight);
    moved.x = Math.min(Math.max(x, minX), maxX);
    moved.y = Math.min(Math.max(y, minY), maxY);
    game.style.translate = moved.x + 'px ' + moved.y + 'px';
  }

  // A compatibility mouse event a finger's tap brings: the finger's own
  // pointer events have played it.
  function fromTouch(event) {
    return event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents;
  }

  // A mouse event's place as the pointer event before it gave it, which
  // is not rounded; a mouse event's own where none came.
  function mousePlace(event) {
    return mouseAt || placeOf(event);
  }

  function placeOf(event) {
    return {x: event.clientX, y: event.clientY};
  }

  function mouseDown(event) {
    if (fromTouch(event)) return;
    // The second press of a double click is counted by the browser.
    const what = event.detail >= 2 && event.detail % 2 === 0 ? kind.doubleClick : kind.press;
    const bits = send(what, mousePlace(event), buttonOf(event.button),
                      keysOf(event) | buttonsOf(event.buttons), false);
    if (event.button === 2) rightTaken = (bits & reply.taken) !== 0;
    // No text selection or dragging of the picture from the board.
    if (bits & reply.taken) event.preventDefault();
  }

  function mouseUp(event) {
    if (fromTouch(event)) return;
    const bits = send(kind.release, mousePlace(event), buttonOf(event.button),
                      keysOf(event) | buttonsOf(event.buttons), false);
    if (event.buttons === 0) holding = false;
    if (bits & reply.taken) event.preventDefault();
  }

  function pointerDown(event) {
    if (event.pointerType === 'mouse') {
      // Its press comes as the mousedown that follows, with the click count.
      mouseId = event.pointerId;
      mouseAt = placeOf(event);
      return;
    }
    // A finger is the left button; a second finger down plays no part.
    if (fingerId !== null) return;
    fingerId = event.pointerId;
    const bits = send(kind.press, placeOf(event), 0, keysOf(event) | flag.left, true);
    // The finger's own: no compatibility mouse events after it.
    if (bits & reply.taken) event.preventDefault();
  }

  function pointerMove(event) {
    if (event.pointerType === 'mouse') {
      mouseId = event.pointerId;
      mouseAt = placeOf(event);
      // A button pressed or let go while another is held: its mousedown or
      // mouseup tells it.
      if (event.button !== -1) return;
      send(kind.move, mouseAt, 0, keysOf(event) | buttonsOf(event.buttons), false);
    } else if (event.pointerId === fingerId) {
      send(kind.move, placeOf(event), 0, keysOf(event) | flag.left, true);
    }
  }

  function pointerUp(event) {
    if (event.pointerType === 'mouse') {
      // Its release comes as the mouseup that follows.
      mouseAt = placeOf(event);
      return;
    }
    if (event.pointerId !== fingerId) return;
    send(kind.release, placeOf(event), 0, keysOf(event), true);
    fingerId = null;
    holding = false;
    // A lifted finger is over nothing.
    send(kind.left, placeOf(event), 0, 0, true);
  }

  function pointerCancel(event) {
    if (event.pointerId !== fingerId) return;
    // The browser took the finger (a gesture of its own): let go, no press.
    send(kind.captureLost, placeOf(event), 0, 0, true);
    send(kind.left, placeOf(event), 0, 0, true);
    fingerId = null;
    holding = false;
  }

  function pointerLeave(event) {
    if (event.pointerType !== 'mouse' || holding) return;
    mouseAt = null;
    send(kind.left, placeOf(event), 0, 0, false);
  }

  function lostCapture(event) {
    // The release that lets the pointer go comes first or next in the same
    // turn; only a press still held after it lost the pointer.
    setTimeout(function() {
      if (!holding) return;
      holding = false;
      if (event.pointerType !== 'touch') send(kind.captureLost, placeOf(event), 0, 0, false);
    }, 0);
  }

  function start() {
    board = document.getElementById('board');
    game = document.getElementById('game');
    board.addEventListener('pointerdown', pointerDown);
    board.addEventListener('pointermove', pointerMove);
    board.addEventListener('pointerup', pointerUp);
    board.addEventListener('pointercancel', pointerCancel);
    board.addEventListener('pointerleave', pointerLeave);
    board.addEventListener('lostpointercapture', lostCapture);
    board.addEventListener('mousedown', mouseDown);
    board.addEventListener('mouseup', mouseUp);
    // The board's right button is the game's; the browser's menu only
    // where the form is cut away.
    board.addEventListener('contextmenu', function(event) {
      if (rightTaken) event.preventDefault();
    });
    // A page of another size may give the board another scale, and keeps
    // the board in reach.
    window.addEventListener('resize', function() {
      Module._velmor_paint();
      moveTo(moved.x, moved.y);
    });
  }

  return {start};
})();

velmorStarts.push(velmorPointer.start);
