// The page around the game: reads what its address asks (?script=NAME plays a script of the
// served folder's scripts/ headless; ?keep-aspect letterboxes the stage; ?ads=fake and
// ?network=down are the scripts' services; ?stats prints the game's figures), fetches the script, and shows how things ended:
// the outcome of a script is a console line and the page's data-lockroom-result attribute.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var args = [];
  var script = params.get('script');
  // A script is a plain file name of scripts/: nothing that could name another folder.
  var scriptName = /^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}$/;
  var root = document.documentElement;
  var message = document.getElementById('message');

  function show(text) {
    message.textContent = text;
    message.style.display = 'flex';
  }
  function fail(text) {
    console.error('lockroom: ' + text);
    root.dataset.lockroomResult = 'error';
    show(text);
  }

  if (script !== null) {
    if (!scriptName.test(script)) {
      fail('a script is named by its file name in scripts/, not "' + script + '"');
      return;
    }
    args.push('--script', script);
  }
  if (params.get('ads') === 'fake') args.push('--ads', 'fake');
  if (params.get('network') === 'down') args.push('--network', 'down');
  if (params.has('keep-aspect')) args.push('--keep-aspect');

  var started = performance.now();
  var Module = window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) {
      // With ?stats the game tells of its first present (LOCKROOM_STATS); bench/web.mjs reads the time.
      if (Module.lockroom.firstFrame === null && /^lockroom: first-present/.test(text))
        Module.lockroom.firstFrame = performance.now() - started;
      console.error(text);
    },
    preRun: [],
    lockroom: {
      // A script has ended with the driver's exit status; its saves are kept first, so that a
      // reload after the result finds them.
      reportScript: function (name, status) {
        var word = status === 0 ? 'passed' : status === 1 ? 'failed' : 'could not be read';
        Module.lockroom.kept().then(function () {
          console.log('lockroom: script ' + name + ' ' + word + ' (status ' + status + ')');
          root.dataset.lockroomResult = String(status);
          show('Script ' + name + ' ' + word + '.');
        });
      },
      failed: fail,
      ended: function () {
        Module.lockroom.kept().then(function () {
          root.dataset.lockroomResult = 'ended';
          show('The game has ended. Reload the page to play again.');
        });
      },
      // The first frame on the canvas, in milliseconds since the page began (for bench/).
      firstFrame: null,
      started: started
    }
  };

  Module.preRun.push(function () {
    if (params.has('stats')) ENV.LOCKROOM_STATS = '1';
    Module.lockroom.restoreDataFolder('/data');
    if (script === null) return;
    addRunDependency('lockroom-script');
    fetch('scripts/' + encodeURIComponent(script)).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      FS.mkdirTree('/scripts');
      FS.writeFile('/scripts/' + script, text);
      removeRunDependency('lockroom-script');
    }).catch(function (e) {
      fail('the script ' + script + ' cannot be fetched (' + e.message + ')');
    });
  });

  // Browsers let sound start only from a gesture, and a touch counts once it ends: the audio
  // context SDL made is resumed then (SDL's own hook resumes it at the touch's start, too early
  // for a phone's browser, and only once).
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () {
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    }, true);
  });

  // A page hidden is the game put away (it pauses and saves); shown again, it comes back.
  document.addEventListener('visibilitychange', function () {
    if (script === null && Module._lockroom_page_visible) Module._lockroom_page_visible(document.hidden ? 0 : 1);
  });
})();
