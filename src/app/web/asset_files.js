// The game's asset files as the page's loader (loader.js) brings them: each pack is written
// into /assets as it comes, and the game starts once the start screen's and the intro's are
// in; the rest comes while it plays. The game asks which files are still to come and which
// came since it last asked, and says when it waits for some (WebApp.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var loader = window.crumbeakLoader;
  var root = '/assets/';
  var written = {}, arrived = [];

  loader.eachPack(function (pack) {
    var at = 0;
    pack.entry.files.forEach(function (file) {
      var path = root + file[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, pack.bytes.subarray(at, at + file[1]));
      at += file[1];
      written[file[0]] = true;
      arrived.push(file[0]);
    });
  });

  Module.crumbeakAssets = {
    toCome: function () {
      arrived = [];
      return loader.files().filter(function (f) { return !written[f]; }).join('\n');
    },
    takeArrived: function () {
      var text = arrived.join('\n');
      arrived = [];
      return text;
    },
    await: function (paths) {
      loader.want(paths);
      if (Module.onAwaiting) Module.onAwaiting();
    },
    awaitDone: function () {
      loader.wanted();
      if (Module.onAwaitDone) Module.onAwaitDone();
    },
  };

  if (loader.firstStagesIn()) return;
  addRunDependency('crumbeak-assets');
  loader.on('firstIn', function () { removeRunDependency('crumbeak-assets'); });
});
