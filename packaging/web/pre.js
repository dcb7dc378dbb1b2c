// The page's side of the browser build, put before the game's own script: where the player's data
// is kept, the page's hiding and back navigation, sound at the first tap, reminders, and leaving.
// The game's threads load this script too; only the page itself (a window) does any of it.
if (typeof window !== 'undefined') (function () {
  'use strict';
  // SDL keeps the player's own data under /libsdl (SDL_GetPrefPath): there, in IndexedDB, so a
  // reload keeps the preferences and the saved match. Read before the game starts.
  var dataFolder = '/libsdl';
  Module.preRun = (Module.preRun || []).concat(function () {
    // The software renderer draws what the desktop's does, pixel for pixel.
    ENV.SDL_RENDER_DRIVER = 'software';
    ENV.SDL_FRAMEBUFFER_ACCELERATION = '0';
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('player-data');
    FS.syncfs(true, function (error) {
      if (error) console.error('Player data: cannot read the stored data: ' + error);
      removeRunDependency('player-data');
    });
  });

  // Every save writes the store through; one write at a time, and one more if a save came meanwhile.
  var writing = false, again = false, afterWrite = [];
  Module.dtPersist = function (then) {
    if (then) afterWrite.push(then);
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('Player data: cannot store the data: ' + error);
      writing = false;
      if (again) { again = false; Module.dtPersist(); return; }
      afterWrite.splice(0).forEach(function (f) { f(); });
    });
  };

  // The game quit: its last save is stored, then the page says goodbye, unless the page is going
  // anyway (a reload, a closed tab: SDL ends the game then too).
  var unloading = false;
  window.addEventListener('beforeunload', function () { unloading = true; });
  Module.dtLeave = function () {
    Module.dtPersist(function () { if (!unloading) location.replace('thanks.html'); });
  };

  // The first frame shown (the game logs it) takes the loading text away; the tests read the time.
  var printErr = Module.printErr || console.error.bind(console);
  Module.printErr = function (text) {
    if (Module.firstFrameMs === undefined && /Window: first frame shown/.test(text)) {
      Module.firstFrameMs = performance.now();
      document.getElementById('status').style.display = 'none';
    }
    printErr(text);
  };

  // The drive protocol from the page: drive(line) answers as --drive would.
  Module.dtDriveReady = function () {
    document.getElementById('status').style.display = 'none';
    window.drive = function (line) { return Module.ccall('dt_drive', 'string', ['string'], [String(line)]); };
  };

  // The page hidden is the app in the background (pause, save, reminder), shown again it comes back.
  document.addEventListener('visibilitychange', function () {
    if (!Module.calledRun || window.drive) return;
    Module._dt_page_hidden(document.hidden ? 1 : 0);
    if (document.hidden) Module.dtPersist();
  });

  // The browser's back navigation is the back key: one extra history entry stays in front of the
  // page, and going back from it is handed to the game (Escape is one by itself).
  history.pushState({ dicetable: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ dicetable: true }, '');
    if (Module.calledRun && !window.drive) Module._dt_page_back();
  });

  // Browsers let a page play sound only after the player's first tap, key or click; the page's
  // notifications are asked for then too.
  function firstTap() {
    ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { window.removeEventListener(type, firstTap, true); });
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    if ('Notification' in window && Notification.permission === 'default') Notification.requestPermission();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { window.addEventListener(type, firstTap, true); });

  // Reminders: a timer of the page's own for each; shown only when the player allowed them.
  var timers = [];
  Module.dtReminders = {
    schedule: function (title, message, delaySeconds) {
      timers.push(setTimeout(function () {
        if ('Notification' in window && Notification.permission === 'granted')
          new Notification(title, { body: message, icon: 'icon.svg' });
      }, Math.max(0, delaySeconds) * 1000));
    },
    cancelAll: function () { timers.splice(0).forEach(clearTimeout); },
  };
})();
