// What the page adds to the program: the options from the page's address, the data folder on
// IndexedDB, sound that starts on the first touch, the log split into the console's levels, and
// the first frame and frame times for the loading screen and for tests.
(function () {
  // "?autoplay&level=3&print-events" becomes --autoplay --level=3 --print-events.
  var args = [];
  var query = (typeof location !== 'undefined' && location.search) ? location.search.substring(1) : '';
  query.split('&').forEach(function (part) {
    if (!part) return;
    var text = decodeURIComponent(part.replace(/\+/g, ' '));
    args.push('--' + text.replace(/^-+/, ''));
  });
  Module['arguments'] = args;

  Module['print'] = function (text) { console.log(text); };
  Module['printErr'] = function (text) {
    // A refused start (a bad option in the address, bad content) shows on the page as well.
    if (/^sizeshift: /.test(text) && Module['onRefused']) Module['onRefused'](text);
    if (/^error: /.test(text) || /^sizeshift: /.test(text)) console.error(text);
    else if (/^warning: /.test(text)) console.warn(text);
    else console.log(text);
  };

  var persistentRoot = '/persistent';
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['XDG_DATA_HOME'] = persistentRoot;
    ENV['SIZESHIFT_CONTENT'] = '/content';
    FS.mkdir(persistentRoot);
    FS.mount(IDBFS, {}, persistentRoot);
    addRunDependency('sizeshift-saved-data');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (a private window, say) the game still runs; it forgets on reload.
      if (error) console.warn('warning: the saved data could not be read from IndexedDB (' + error + ')');
      removeRunDependency('sizeshift-saved-data');
    });
  });

  // One copy to IndexedDB at a time; a save made meanwhile is copied when that one ends. Each
  // copy is a single IndexedDB transaction: all of its files land, or none.
  var copying = false;
  var again = false;
  Module['persistFolder'] = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('warning: the saved data could not be written to IndexedDB (' + error + ')');
      Module['persistedCount'] = (Module['persistedCount'] || 0) + 1;
      if (again) { again = false; Module['persistFolder'](); }
    });
  };

  // Browsers keep sound off until the player touches the page; start it on the first touch.
  function resumeSound() {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
        AL.currentCtx.audioCtx.state === 'suspended') {
      AL.currentCtx.audioCtx.resume();
    }
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeSound, true);
  });

  // The latest frame times in milliseconds (the work of a frame, not the time between frames).
  // and when each frame ended, for the time between frames.
  Module['frameMs'] = [];
  Module['frameEnds'] = [];
  Module['recordFrame'] = function (ms) {
    var times = Module['frameMs'];
    var ends = Module['frameEnds'];
    if (times.length >= 20000) { times.splice(0, 10000); ends.splice(0, 10000); }
    times.push(ms);
    ends.push(performance.now());
  };
  Module['onRuntimeInitialized'] = function () { Module['startedAt'] = performance.now(); };
  Module['onFirstFrame'] = function () {
    Module['firstFrameAt'] = performance.now();
    console.log('sizeshift: first frame at ' + Module['firstFrameAt'].toFixed(0) + ' ms (program started at ' +
                (Module['startedAt'] || 0).toFixed(0) + ' ms)');
    if (Module['onShown']) Module['onShown']();
  };
})();
