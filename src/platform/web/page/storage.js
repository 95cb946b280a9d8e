// The data folder in the browser: SDL's per-user folder, kept in IndexedDB.
// It is filled from IndexedDB before main starts and copied back after every
// save (StorageSync::Persist). When IndexedDB is missing, blocked or broken
// the game plays on in memory, says so once, and never copies back, so
// whatever the browser still holds is not overwritten.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SNAREWOOD_ASSETS = "/assets";
  var dir = "/libsdl/Snarewood/Snarewood";
  var loadTimeoutMs = 4000; // a storage that never answers is a blocked one
  var usable = false, syncing = false, again = false, said = false;
  function refuse(what, error) {
    usable = false;
    if (said) return;
    said = true;
    err("Browser storage: " + what + " (" + (error && error.message ? error.message : error) +
        "); playing on without keeping progress after this page closes");
  }
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("snarewood-storage");
  var waiting = true;
  function loaded(error) {
    if (!waiting) return;
    waiting = false;
    if (error) refuse("cannot read the saved data", error);
    else usable = true;
    removeRunDependency("snarewood-storage");
  }
  setTimeout(function () { loaded("no answer"); }, loadTimeoutMs);
  try {
    FS.syncfs(true, loaded);
  } catch (e) {
    loaded(e);
  }
  Module.snarewoodPersist = function () {
    if (!usable) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) return refuse("cannot save", error);
      if (again) {
        again = false;
        Module.snarewoodPersist();
      }
    });
  };
  // A closing tab gets one last copy.
  window.addEventListener("pagehide", function () { Module.snarewoodPersist(); });
});
