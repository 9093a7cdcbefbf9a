// The save folder of the web build (WebStorage): a folder in memory, loaded from IndexedDB
// before the game's main runs (Emscripten's IDBFS, whose records this file writes too, so
// saves of earlier versions load as they are). After every change the folder's changed files
// go to IndexedDB in one transaction, begun at once: a page closed or reloaded right after a
// save has already handed it to the browser. A save counts as stored only when its
// transaction has completed; one that failed (the disk full, the site's data cleared) is
// counted for the game to tell the player. Without IndexedDB (some private windows) the game
// still runs, and each save fails so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/saves';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  // path: its bytes as the last transaction begun leaves them; null when unknown (nothing
  // loaded, a transaction failed, the database went away): the next one then replaces the
  // whole store with the folder.
  var sent = null;
  var correct = false;   // IndexedDB held the folder after the last finished transaction
  var database = null;   // the open connection, or null
  var opening = null;    // callbacks waiting for the connection
  var pending = 0;       // transactions not yet finished
  var failures = 0;      // failed ones, not yet taken by the game
  var idle = [];         // callbacks for when nothing is pending
  var closed = false;    // this tab gave the save away: it writes nothing more

  function lost() {
    // Closed by the browser (the site's data cleared): the next save opens the database
    // anew and writes every file again.
    database = null;
    delete IDBFS.dbs[folder];
    sent = null;
    correct = false;
  }

  function withDatabase(use) {
    if (database) return use(null, database);
    if (opening) return opening.push(use);
    opening = [use];
    IDBFS.getDB(folder, function (err, db) {
      if (!err && !db) err = new Error('IndexedDB did not open');
      if (!err) {
        database = db;
        db.onclose = lost;
        db.onversionchange = function () { db.close(); lost(); };
      }
      var waiting = opening;
      opening = null;
      waiting.forEach(function (w) { w(err, db); });
    });
  }

  function filesInFolder() {
    var files = {};
    FS.readdir(folder).forEach(function (name) {
      var path = folder + '/' + name;
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) files[path] = FS.readFile(path);
    });
    return files;
  }

  function same(a, b) {
    if (!a || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function finished(whole, err) {
    if (err) {
      ++failures;
      sent = null;
      correct = false;
      console.error('crumbeak: the save did not reach the browser storage:', err);
    } else {
      correct = whole || correct;
    }
    if (--pending > 0) return;
    var waiting = idle;
    idle = [];
    waiting.forEach(function (w) { w(correct); });
  }

  function store() {
    if (closed) return;
    var now = filesInFolder(), whole = sent === null;
    var put = Object.keys(now).filter(function (path) { return whole || !same(sent[path], now[path]); });
    var gone = whole ? [] : Object.keys(sent).filter(function (path) { return !(path in now); });
    if (!whole && !put.length && !gone.length) return;
    sent = now;
    ++pending;
    withDatabase(function (err, db) {
      if (err) return finished(whole, err);
      var tx = null;
      try {
        // Transactions on one store run in the order begun, so a newer save never lands
        // under an older one.
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = tx.objectStore(IDBFS.DB_STORE_NAME);
        if (whole) files.clear();
        put.forEach(function (path) {
          var stat = FS.stat(path);
          files.put({ timestamp: stat.mtime, mode: stat.mode, contents: now[path] }, path);
        });
        gone.forEach(function (path) { files.delete(path); });
        tx.oncomplete = function () { finished(whole, null); };
        tx.onabort = function () { finished(whole, tx.error || new Error('the transaction was aborted')); };
        if (tx.commit) tx.commit();  // no need to wait for further requests
      } catch (e) {
        if (!tx && e.name === 'InvalidStateError') lost();  // closed without a word: opened anew next time
        if (tx) {  // none of it, rather than part
          tx.oncomplete = tx.onabort = null;
          try { tx.abort(); } catch (ignored) { /* already over */ }
        }
        finished(whole, e);
      }
    });
  }

  Module.crumbeakSaves = {
    store: store,
    // Failed saves since the last call.
    takeFailures: function () {
      var n = failures;
      failures = 0;
      return n;
    },
    // done(ok) once every save begun so far has finished; ok when IndexedDB holds the folder.
    whenStored: function (done) {
      if (pending === 0) done(correct);
      else idle.push(done);
    },
    // This tab no longer owns the save (another tab plays): nothing more is written.
    close: function () { closed = true; },
  };

  addRunDependency('crumbeak-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('crumbeak: the browser storage could not be read; saves last this visit only:', err);
    } else {
      sent = filesInFolder();  // what was loaded is what IndexedDB holds
      correct = true;
    }
    withDatabase(function () { removeRunDependency('crumbeak-saves'); });
  });
});
