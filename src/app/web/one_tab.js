// One tab plays at a time, so two never write the save over each other: the tab that holds
// the lock "crumbeak-save" owns it, and a page starts its game only once the lock is its own.
// A page opened while another tab plays shows a note with a button; the button asks the
// playing tab (over a broadcast channel) to save and stop, and the lock comes here once that
// save is stored, as it does when the other tab is closed. Without the browser's locks every
// tab plays, as it did before.
(function () {
  'use strict';
  var LOCK = 'crumbeak-save';
  var ASKED = 'crumbeak-play-here';  // sessionStorage: this tab asked before reloading
  // A page reloaded may find the lock still held by the page it replaces, for a moment.
  var NOTE_AFTER_MS = 700;

  function takeAsked() {
    try {
      var asked = sessionStorage.getItem(ASKED) === '1';
      sessionStorage.removeItem(ASKED);
      return asked;
    } catch (e) {
      return false;
    }
  }

  // page.start(): loads the game. page.elsewhere(playHere): the note that the game is open in
  // another tab, its button calling playHere. page.handOver(done): the game saves and stops,
  // done() once that save is stored. page.whenStored(done): done() once the saves are stored.
  window.crumbeakOneTab = function (page) {
    if (!navigator.locks || typeof AbortController !== 'function') {
      page.start();
      return { gameOver: function () {} };
    }
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;
    var release = null;  // while this tab owns the save
    var asking = null;   // the request waiting for the lock
    var played = false;  // this page's game has started (and cannot start again)
    var noteTimer = 0;

    function waitForLock() {
      asking = new AbortController();
      navigator.locks.request(LOCK, { signal: asking.signal }, function () {
        if (played) return;  // granted to a request given up too late: let it go
        asking = null;
        clearTimeout(noteTimer);
        played = true;
        page.start();
        return new Promise(function (resolve) { release = resolve; });
      }).catch(function () { /* given up for a tab that asked: requested again */ });
    }

    function free() {
      var resolve = release;
      release = null;
      return resolve;
    }

    function playHere() {
      if (played) {  // this page's game is over: a new page asks
        try { sessionStorage.setItem(ASKED, '1'); } catch (e) { /* it waits for the lock */ }
        location.reload();
      } else if (channel) {
        channel.postMessage('play-here');
      }
    }

    if (channel) {
      channel.onmessage = function (e) {
        if (e.data !== 'play-here') return;
        if (release) {
          var resolve = free();
          page.handOver(function () {
            resolve();
            page.elsewhere(playHere);
          });
        } else if (asking) {  // the tab that asked goes first
          asking.abort();
          waitForLock();
        }
      };
    }
    waitForLock();
    if (takeAsked()) playHere();
    noteTimer = setTimeout(function () {
      if (!played) page.elsewhere(playHere);
    }, NOTE_AFTER_MS);

    return {
      // The game here is over (the player left, or it failed): the save is free once stored.
      gameOver: function () {
        if (release) page.whenStored(free());
      },
    };
  };
})();
