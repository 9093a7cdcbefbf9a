// Loads the game's files: its code (crumbeak.js, crumbeak.wasm) and its asset packs, whose
// list index.html carries (written at build time by tools/web/make_page.py, each file with its
// size and SHA-256). The code and the first stages (the start screen and the intro) come
// first, all at once; the rest follows a few at a time, stage by stage in the order the game
// first needs them, and a file the game waits for goes to the front. Every file is checked
// against the list before it is used: one whose content is wrong (a server in the middle of
// an update, a damaged copy in the offline worker's cache) is fetched afresh, past any cache,
// and the page is told. Each fetch leaves its response in the browser's HTTP cache, where the
// offline worker's install finds it, so a first visit downloads each file once.
(function () {
  'use strict';
  var list = JSON.parse(document.getElementById('crumbeak-files').textContent);
  var FIRST = ['start', 'intro'];  // the game starts once these stages are in
  var AT_ONCE = 6;                 // what a browser fetches at once from one host
  var RETRY_MS = 3000;

  var packs = list.packs.map(function (p, i) {
    return { entry: p, order: i, state: 'waiting', got: 0, bytes: null, wanted: false, tries: 0 };
  });
  var code = {};
  list.code.forEach(function (c) { code[c.url] = { entry: c, state: 'waiting', got: 0 }; });
  var packOf = {};  // asset path -> its pack
  packs.forEach(function (p) { p.entry.files.forEach(function (f) { packOf[f[0]] = p; }); });

  var started = false, running = 0, failed = null, codeIn = {};
  var listeners = { progress: [], refetched: [], failed: [], firstIn: [], allIn: [] };
  var toldFirst = false;
  function tell(kind, arg) { listeners[kind].forEach(function (f) { f(arg); }); }

  // The SHA-256 of bytes as the list writes it; null where the browser cannot tell (a page not
  // served over https has no crypto.subtle): such a page keeps nothing, so it trusts what came.
  function sha256(bytes) {
    if (!window.crypto || !crypto.subtle) return Promise.resolve(null);
    return crypto.subtle.digest('SHA-256', bytes).then(function (d) {
      return btoa(String.fromCharCode.apply(null, new Uint8Array(d)));
    });
  }

  // Drops a damaged copy from the offline worker's caches, so that it is fetched again.
  function forget(url) {
    if (!window.caches) return Promise.resolve();
    var key = new URL(url, location.href).href;
    return caches.keys().then(function (names) {
      return Promise.all(names.filter(function (n) { return n.indexOf('crumbeak-') === 0; })
        .map(function (n) { return caches.open(n).then(function (c) { return c.delete(key); }); }));
    }).catch(function () {});
  }

  // Fetches one file, counting its bytes as they come; resolves with its bytes once their
  // hash is the list's. afresh: past every cache. onStream(stream), where given, gets a copy
  // of the body as it comes (the wasm compiles while it downloads).
  function download(item, afresh, onStream) {
    var entry = item.entry;
    item.got = 0;
    return fetch(entry.url, { cache: afresh ? 'reload' : 'default', credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(entry.url + ': ' + response.status + ' ' + response.statusText);
      var body = response.body;
      if (onStream && body && body.tee) {
        var two = body.tee();
        onStream(two[1]);
        body = two[0];
      }
      var chunks = [];
      var collect = body && body.getReader ? (function () {
        var reader = body.getReader();
        var next = function () {
          return reader.read().then(function (r) {
            if (r.done) return;
            chunks.push(r.value);
            item.got += r.value.length;
            progress();
            return next();
          });
        };
        return next();
      })() : response.arrayBuffer().then(function (b) { chunks.push(new Uint8Array(b)); item.got = b.byteLength; });
      return collect.then(function () {
        var bytes = new Uint8Array(item.got), at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        return sha256(bytes).then(function (hash) {
          if (hash !== null && (bytes.length !== entry.size || hash !== entry.sha256)) {
            var e = new Error(entry.url + ': its content is not this build\'s');
            e.damaged = true;
            throw e;
          }
          return bytes;
        });
      });
    });
  }

  // download(), fetched afresh once more when the content was wrong (and the page told).
  function downloadChecked(item, onStream) {
    return download(item, item.tries > 0, onStream).catch(function (e) {
      if (!e.damaged || item.refetched) throw e;
      item.refetched = true;
      tell('refetched', item.entry.url);
      return forget(item.entry.url).then(function () { return download(item, true, onStream); });
    });
  }

  // ---- the code ----
  var wasmModule = null, scriptUrl = null;
  function loadCode() {
    var wasm = code['crumbeak.wasm'], script = code['crumbeak.js'];
    var compiling = null;
    var streams = typeof WebAssembly.compileStreaming === 'function' && typeof Response === 'function';
    wasmModule = downloadChecked(wasm, streams ? function (stream) {
      compiling = WebAssembly.compileStreaming(new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }));
      compiling.catch(function () {});  // the bytes are compiled again below
    } : null).then(function (bytes) {
      wasm.state = 'in';
      progress();
      pump();  // the later stages wait for the code
      // What compiled while it came is kept only when what came was right.
      return (compiling || Promise.reject()).catch(function () { return WebAssembly.compile(bytes); });
    });
    scriptUrl = downloadChecked(script).then(function (bytes) {
      script.state = 'in';
      progress();
      pump();
      // Run from the checked bytes; the browser's tools still name it after its file.
      var named = '\n//# sourceURL=' + new URL(script.entry.url, location.href).href + '\n';
      return URL.createObjectURL(new Blob([bytes, named], { type: 'text/javascript' }));
    });
    wasmModule.catch(fail);
    scriptUrl.catch(fail);
  }

  // ---- the packs ----
  function firstStagesIn() {
    return packs.every(function (p) { return FIRST.indexOf(p.entry.stage) < 0 || p.state === 'in'; });
  }
  function codeDone() { return code['crumbeak.wasm'].state === 'in' && code['crumbeak.js'].state === 'in'; }

  // The next pack to fetch: one waited for first, then in order; the later stages only once
  // the code and the first stages are in, so that they do not slow the start.
  function nextPack() {
    var ready = firstStagesIn() && codeDone(), best = null;
    packs.forEach(function (p) {
      if (p.state !== 'waiting' || p.retryAt > Date.now()) return;
      if (!ready && !p.wanted && FIRST.indexOf(p.entry.stage) < 0) return;
      if (!best || (p.wanted && !best.wanted) || (p.wanted === best.wanted && p.order < best.order)) best = p;
    });
    return best;
  }

  function pump() {
    if (failed) return;
    for (var p; running < AT_ONCE && (p = nextPack());) fetchPack(p);
  }

  function fetchPack(p) {
    p.state = 'fetching';
    ++running;
    downloadChecked(p).then(function (bytes) {
      --running;
      p.state = 'in';
      p.failed = false;
      p.bytes = bytes;
      progress();
      deliver(p);
      if (!toldFirst && firstStagesIn()) {
        toldFirst = true;
        tell('firstIn');
      }
      if (packs.every(function (q) { return q.state === 'in'; })) tell('allIn');
      pump();
    }, function (e) {
      --running;
      p.state = 'waiting';
      // Before the game has started, a file that does not come is the page's failure; later
      // the game plays on and the file is asked for again.
      if (FIRST.indexOf(p.entry.stage) >= 0 && !firstStagesIn() && !window.crumbeakFirstFrameMs) return fail(e);
      ++p.tries;
      p.failed = true;  // until it comes: the page says it waits for the network
      p.retryAt = Date.now() + RETRY_MS;
      setTimeout(pump, RETRY_MS);
      progress();
      pump();
    });
  }

  // A pack in goes to the game's files; it keeps its bytes until the game is there to take them.
  var consumer = null;
  function deliver(p) {
    if (!consumer || !p.bytes) return;
    consumer(p);
    p.bytes = null;  // the game holds its own copy
  }

  function fail(e) {
    if (failed) return;
    failed = e;
    tell('failed', e);
  }

  // ---- progress ----
  // What the loading cover shows: the bytes of what is awaited (the code and the first
  // stages while starting, later the files the game waits for) and the stage they are of.
  var awaited = null;  // the packs the game waits for, or null while starting
  function awaitedItems() {
    if (awaited) return awaited;
    return [code['crumbeak.wasm'], code['crumbeak.js']].concat(packs.filter(function (p) {
      return FIRST.indexOf(p.entry.stage) >= 0;
    }));
  }
  function progress() {
    var got = 0, total = 0;
    awaitedItems().forEach(function (item) {
      total += item.entry.size;
      got += item.state === 'in' ? item.entry.size : Math.min(item.got, item.entry.size);
    });
    tell('progress', { got: got, total: total, stage: awaited && awaited.length ? awaited[0].entry.stage : 'start',
                       stalled: awaitedItems().some(function (item) { return item.failed; }) });
  }

  window.crumbeakLoader = {
    // Starts the downloads (once this tab plays).
    start: function () {
      if (started) return;
      started = true;
      loadCode();
      pump();
    },
    on: function (kind, f) { listeners[kind].push(f); },
    // Promises of the compiled wasm and of crumbeak.js's address.
    wasm: function () { return wasmModule; },
    script: function () { return scriptUrl; },
    firstStagesIn: firstStagesIn,
    // onPack(pack) for every pack in, those in already first; pack.entry.files lists
    // [path, size] and pack.bytes holds their bytes one after another.
    eachPack: function (onPack) {
      consumer = onPack;
      packs.forEach(deliver);
    },
    // Every asset path of the build.
    files: function () { return Object.keys(packOf); },
    // The game waits for these asset paths: their packs go first, and the progress is theirs.
    want: function (paths) {
      var seen = [];
      paths.forEach(function (path) {
        var p = packOf[path];
        if (p && p.state !== 'in' && seen.indexOf(p) < 0) seen.push(p);
      });
      seen.forEach(function (p) { p.wanted = true; p.retryAt = 0; });
      awaited = seen;
      progress();
      pump();
    },
    // The game waits no more.
    wanted: function () { awaited = null; },
    allIn: function () { return packs.every(function (p) { return p.state === 'in'; }); },
  };
})();
