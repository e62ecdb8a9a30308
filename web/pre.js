// Joined to the program's own script (--pre-js): the player's progress in the browser's
// persistent storage. The data folder (SDL's "/libsdl/Ragbrawl/Ragbrawl") is an IndexedDB
// file system, read in before the program starts and written back after every change the
// program makes durable (engine/platform/files.cpp calls Module.ragbrawlPersist).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('ragbrawl-progress');
  FS.syncfs(true, function (err) {
    if (err) console.error('Ragbrawl: the saved progress could not be read: ' + err);
    removeRunDependency('ragbrawl-progress');
  });
});

(function () {
  var writing = false;  // a write-back is running
  var again = false;    // and another change came in meanwhile
  Module['ragbrawlSaves'] = 0;  // write-backs finished, for the page's checks
  function writeBack() {
    FS.syncfs(false, function (err) {
      if (err) console.error('Ragbrawl: the progress could not be stored: ' + err);
      if (again) {
        again = false;
        writeBack();
      } else {
        writing = false;
        Module['ragbrawlSaves']++;
      }
    });
  }
  Module['ragbrawlPersist'] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    // After the current turn: the changes of one frame go in one write-back.
    setTimeout(writeBack, 0);
  };
  Module['ragbrawlSaving'] = function () { return writing; };
  // A page being closed gets its last change stored.
  addEventListener('pagehide', function () { if (!writing) FS.syncfs(false, function () {}); });
})();
