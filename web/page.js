// The page side of the browser build, run before the game starts.
//
// - The player's folders (~/.local: the settings store, the device identifier, the analytics
//   log) live on IndexedDB: mounted and read back before main runs, and written back soon after
//   the game reports a change (the settings store does at every set).
// - What the page exposes to whoever watches it (a person in the console, or a test):
//     window.ruboutReady        true once the first frame has been drawn ('rubout-ready' event)
//     window.ruboutFrames       frames drawn so far
//     window.ruboutFrameWork    how long the game worked on each frame (its update, drawing and
//                               present to the canvas), in ms, oldest first (the last 10000)
//     window.ruboutStorage      { loaded, pending, syncing, syncs, lastError, problem, elsewhere,
//                               idle() }: idle() resolves once every change reported so far is
//                               in IndexedDB; problem is why the player's files are not kept
//                               right now (the game's notice shows it), or null; elsewhere is
//                               true once another tab took the profile over
//     window.ruboutLog          the game's log lines, oldest first (the last 2000)
//     window.ruboutError        null, or why the page could not start or stopped (web/shell.html)
//     window.ruboutNotices      what the page told the player in its notice bar (config.json's
//                               problems), oldest first
//     window.ruboutOffline      { supported, registered, error }: the service worker (web/sw.js)
//                               that keeps the page's files for play without the network
//     window.ruboutFetched      the URLs of the level files fetched so far (content/…)
//     window.ruboutScreenBox(name)  where the active interface object `name` is, as
//                               { x, y, width, height } in CSS pixels of the page, or null
// - One tab holds the profile (a Web Lock): a second tab asks first ("Rubout is open in another
//   tab", with "Play here" to take it over), and a tab whose profile was taken stops writing it.
// - Without IndexedDB (or when the browser refuses or runs out of it) the game plays on without
//   keeping anything, and its notice says why.
// - A deployer's configuration (config.json beside the page, the desktop's keys) is read before
//   main runs and given to the game as its configuration file; its problems are shown on the
//   page with line and column, and the game goes on with its built-in values.
(function () {
  var root = '/home/web_user/.local';
  var logLimit = 2000;
  var log = [];
  function remember(line) {
    log.push(line);
    if (log.length > logLimit) log.splice(0, log.length - logLimit);
  }
  window.ruboutLog = log;
  window.ruboutReady = false;
  window.ruboutFrames = 0;
  var workLimit = 10000;
  var work = [];
  window.ruboutFrameWork = work;
  var notices = [];
  window.ruboutNotices = notices;
  // Shows one line in the page's notice bar (web/shell.html); a tap hides it.
  function notify(text) {
    notices.push(text);
    var bar = document.getElementById('notice');
    if (!bar) return;
    bar.textContent = notices.join('\n');
    bar.hidden = false;
  }
  // The configuration's problems, as the game reports them: "<path>:<line>:<column>: <what>".
  var configProblem = /configuration: .*config\.json:(\d+):(\d+): (.*)$/;
  function watchForConfigProblems(line) {
    var match = configProblem.exec(line);
    if (match)
      notify('config.json, line ' + match[1] + ', column ' + match[2] + ': ' + match[3]);
  }
  Module.print = function (line) { remember(line); console.log(line); };
  Module.printErr = function (line) { remember(line); watchForConfigProblems(line); console.warn(line); };

  var storage = { loaded: false, pending: false, syncing: false, syncs: 0, lastError: null,
                  problem: null, elsewhere: false };
  // What the game's notice says when the browser does not keep the files.
  // tr() marks them for the translation template: the game's notice shows them translated.
  function tr(text) { return text; }
  var NO_STORAGE = tr('This browser keeps no storage for the game.');
  var REFUSED = tr('The browser refused to keep the game\'s files.');
  var FULL = tr('The browser\'s storage for the game is full.');
  var ELSEWHERE = tr('Rubout is open in another tab; this tab no longer saves.');
  function refusal(error) {
    return error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error))) ? FULL : REFUSED;
  }
  var waiters = [];
  function settle() {
    if (storage.pending || storage.syncing || !storage.loaded) return;
    var done = waiters;
    waiters = [];
    done.forEach(function (resolve) { resolve(); });
  }
  function writeBack() {
    storage.pending = false;
    if (storage.elsewhere) return settle();
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      storage.syncs++;
      if (error) {
        storage.lastError = String(error);
        if (!storage.elsewhere) storage.problem = refusal(error);
        console.error('rubout: cannot keep the player\'s files: ' + error);
      } else if (storage.problem === FULL || storage.problem === REFUSED) {
        storage.problem = null;  // written again: the notice goes
      }
      if (storage.pending) writeBack(); else settle();
    });
  }
  // Called by the game after a change; the changes of one frame are written back together.
  storage.request = function () {
    if (!storage.loaded || storage.pending || storage.elsewhere || !storage.mounted) return;
    storage.pending = true;
    if (!storage.syncing) setTimeout(writeBack, 0);
  };
  storage.idle = function () {
    return new Promise(function (resolve) { waiters.push(resolve); settle(); });
  };
  Module.ruboutStorage = storage;
  window.ruboutStorage = storage;

  // The service worker is registered once the game runs, so that its copy of the page's files
  // does not compete with the first download.
  var offline = { supported: 'serviceWorker' in navigator && window.isSecureContext, registered: false, error: null };
  window.ruboutOffline = offline;
  function keepForOffline() {
    if (!offline.supported) return;
    navigator.serviceWorker.register('sw.js').then(
      function () {
        offline.registered = true;
        if (fetched.length) keepFetched(fetched.slice());  // fetched before the worker was there
      },
      function (error) {
        offline.error = String(error);
        console.warn('rubout: the page cannot be kept for offline play: ' + error);
      });
  }

  // The game answers in its screen's pixels (the canvas's backing store); the page counts CSS
  // pixels from its own top-left corner.
  window.ruboutScreenBox = function (name) {
    if (!window.ruboutReady) return null;
    var box = JSON.parse(Module.ccall('rubout_screen_box', 'string', ['string'], [name]));
    if (!box) return null;
    var canvas = Module.canvas.getBoundingClientRect();
    var sx = canvas.width / box.screenWidth, sy = canvas.height / box.screenHeight;
    return { x: canvas.left + box.x * sx, y: canvas.top + box.y * sy, width: box.width * sx, height: box.height * sy };
  };

  Module.ruboutFrameDrawn = function (ms) {
    window.ruboutFrames++;
    work.push(ms);
    if (work.length > workLimit) work.splice(0, work.length - workLimit);
    if (!window.ruboutReady) {
      window.ruboutReady = true;
      Module.setStatus('');
      window.dispatchEvent(new Event('rubout-ready'));
      keepForOffline();
    }
  };

  // A level's own files (its template and the pictures no screen shows) are not in the page's
  // package: /content/level-files.json names them per level (tools/web/split_content.py), and
  // the game asks for them when a level is about to be played (platform/engine/content_fetch.h).
  // They are fetched from content/ beside the page, written into the game's content folder (the
  // template last), and handed to the service worker to keep.
  var levelFiles = null;
  var fetching = {};  // path -> 'fetching' | 'ready' | the time a failed fetch may be tried again
  var fetched = [];   // every URL written so far, for the service worker
  window.ruboutFetched = fetched;
  function keepFetched(urls) {
    if (!offline.supported || !navigator.serviceWorker) return;
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active) registration.active.postMessage({ keep: urls });
    });
  }
  Module.ruboutFetchContent = function (path) {
    if (levelFiles === null) {
      try { levelFiles = JSON.parse(FS.readFile('/content/level-files.json', { encoding: 'utf8' })); }
      catch (none) { levelFiles = {}; }
    }
    var files = levelFiles[path];
    if (!files) return 1;  // packed
    var state = fetching[path];
    if (state === 'ready') return 1;
    if (state === 'fetching' || (typeof state === 'number' && Date.now() < state)) return 0;
    fetching[path] = 'fetching';
    var urls = files.map(function (file) { return 'content/' + file; });
    Promise.all(urls.map(function (url) {
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        return response.arrayBuffer();
      });
    })).then(function (bodies) {
      files.forEach(function (file, i) {
        var where = '/content/' + file;
        FS.mkdirTree(where.slice(0, where.lastIndexOf('/')));
        FS.writeFile(where, new Uint8Array(bodies[i]));
      });
      fetching[path] = 'ready';
      Array.prototype.push.apply(fetched, urls);
      keepFetched(urls);
    }, function (error) {
      fetching[path] = Date.now() + 2000;  // asked again after that
      console.warn('rubout: cannot fetch the files of ' + path + ': ' + error);
    });
    return 0;
  };

  Module.preRun = [].concat(Module.preRun || []);
  // config.json beside the page, written where the game reads its configuration file. None (or
  // no network) is the normal case: the built-in values then hold.
  var configFolder = '/home/web_user/.config/rubout';
  Module.preRun.push(function () {
    addRunDependency('rubout-config');
    fetch('config.json', { cache: 'no-cache' })
      .then(function (response) { return response.ok ? response.text() : null; })
      .catch(function () { return null; })
      .then(function (text) {
        if (text !== null) {
          FS.mkdirTree(configFolder);
          FS.writeFile(configFolder + '/config.json', text);
        }
        removeRunDependency('rubout-config');
      });
  });
  // The profile's lock: held by one tab of the page's origin at a time, for as long as it lives,
  // unless another tab takes it over.
  var LOCK = 'rubout-profile';
  function holdProfile(steal, onHeld) {
    var options = steal ? { steal: true } : { ifAvailable: true };
    navigator.locks.request(LOCK, options, function (lock) {
      if (!lock) {
        askToPlayHere(onHeld);
        return null;
      }
      onHeld();
      return new Promise(function () {});  // kept until the tab goes
    }).catch(function (error) {
      // Another tab took the profile: nothing more is written from here, so that tab's
      // progress is not overwritten with this one's.
      storage.elsewhere = true;
      storage.pending = false;
      storage.problem = ELSEWHERE;
      console.warn('rubout: ' + ELSEWHERE + ' (' + (error && error.name) + ')');
      settle();
    });
  }
  // The question a second tab asks before it plays: the page's panel (web/shell.html).
  function askToPlayHere(onHeld) {
    var panel = document.getElementById('elsewhere');
    Module.setStatus('');
    if (!panel) return holdProfile(true, onHeld);
    panel.hidden = false;
    document.getElementById('play-here').onclick = function () {
      panel.hidden = true;
      Module.setStatus('Loading…');
      holdProfile(true, onHeld);
    };
  }
  function hasIndexedDB() {
    try { return !!window.indexedDB; } catch (refused) { return false; }
  }
  // The player's files, read back from IndexedDB; without it (or when it refuses) the game
  // starts on empty folders and says that nothing is kept.
  function readFiles(done) {
    try { FS.mkdir(root); } catch (exists) { /* made before */ }
    if (!hasIndexedDB()) {
      storage.problem = NO_STORAGE;
      console.warn('rubout: ' + NO_STORAGE);
      return done();
    }
    try {
      FS.mount(IDBFS, {}, root);
    } catch (error) {
      storage.problem = refusal(error);
      console.error('rubout: cannot keep the player\'s files: ' + error);
      return done();
    }
    FS.syncfs(true, function (error) {
      if (error) {
        storage.lastError = String(error);
        storage.problem = refusal(error);
        console.error('rubout: cannot read the player\'s files back: ' + error);
      } else {
        storage.mounted = true;
      }
      done();
    });
  }
  Module.preRun.push(function () {
    addRunDependency('rubout-storage');
    var start = function () {
      readFiles(function () {
        storage.loaded = true;
        removeRunDependency('rubout-storage');
        settle();
      });
    };
    if (navigator.locks && navigator.locks.request) holdProfile(false, start); else start();
  });
  // A page about to go writes back what is still waiting.
  window.addEventListener('pagehide', function () {
    if (storage.loaded && storage.pending && !storage.syncing) writeBack();
  });
})();
