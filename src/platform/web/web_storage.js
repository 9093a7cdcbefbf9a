// The save folder of the web build (WebStorage): an IndexedDB-backed folder, loaded before
// the game's main runs and written back after every save. Without IndexedDB (some private
// windows) the game still runs, saving for the length of the visit only.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/saves';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var running = false, again = false;
  Module.crumbeakSaves = {
    flush: function () {
      if (running) {
        again = true;
        return;
      }
      running = true;
      FS.syncfs(false, function done(err) {
        if (err) console.error('crumbeak: the save did not reach the browser storage:', err);
        if (again) {
          again = false;
          FS.syncfs(false, done);
          return;
        }
        running = false;
        if (Module.onSavesFlushed) Module.onSavesFlushed(!err);
      });
    },
  };
  addRunDependency('crumbeak-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('crumbeak: the browser storage could not be read; saves last this visit only:', err);
    removeRunDependency('crumbeak-saves');
  });
});
