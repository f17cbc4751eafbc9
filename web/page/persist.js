// Keeps the page's data folder in IndexedDB: the whole folder is one record, copied in one
// go right after each save and put back before the game starts. One record written in one
// transaction is there whole or not at all, and transactions on the store run in the order
// they were made, so a reload finds the last copy that was completed: never part of one, never
// an older one after a newer.
if (!ENVIRONMENT_IS_PTHREAD) {
  Module.lockroom = Module.lockroom || {};
  (function (lockroom) {
    var DB = 'lockroom', STORE = 'folders';
    var writing = 0, waiters = [];

    function openDb(then) {
      var req;
      try {
        req = indexedDB.open(DB, 1);
      } catch (e) {
        return then(null, e);
      }
      req.onupgradeneeded = function () { req.result.createObjectStore(STORE); };
      req.onsuccess = function () { then(req.result, null); };
      req.onerror = function () { then(null, req.error); };
    }

    // SQLite's shared-memory index is remade from the log when the database is opened; it is
    // not a part of the saved state.
    function kept(name) { return !/-shm$/.test(name); }

    function settle() {
      if (writing === 0) waiters.splice(0).forEach(function (w) { w(); });
    }

    // The folder as it stands now, taken in one go, then written as one record.
    lockroom.keepDataFolder = function (folder) {
      var files = [];
      FS.readdir(folder).forEach(function (name) {
        var path = folder + '/' + name;
        if (name === '.' || name === '..' || !kept(name) || !FS.isFile(FS.stat(path).mode)) return;
        files.push([name, FS.readFile(path)]);
      });
      writing++;
      openDb(function (db, error) {
        if (!db) {
          console.error('lockroom: the saved games cannot be kept in this browser (' + error + ')');
          writing--;
          return settle();
        }
        var tx = db.transaction(STORE, 'readwrite');
        tx.objectStore(STORE).put({ files: files, taken: Date.now() }, folder);
        tx.oncomplete = tx.onabort = tx.onerror = function () {
          if (tx.error) console.error('lockroom: a save was not kept (' + tx.error + ')');
          db.close();
          writing--;
          settle();
        };
      });
    };

    // Resolves once every copy begun so far is written (or has failed).
    lockroom.kept = function () {
      return new Promise(function (resolve) { waiters.push(resolve); settle(); });
    };

    // Before the game starts: the folder as it was last kept.
    lockroom.restoreDataFolder = function (folder) {
      FS.mkdirTree(folder);
      addRunDependency('lockroom-data');
      openDb(function (db, error) {
        if (!db) {
          console.error('lockroom: no saved games in this browser (' + error + ')');
          return removeRunDependency('lockroom-data');
        }
        var req = db.transaction(STORE, 'readonly').objectStore(STORE).get(folder);
        req.onsuccess = function () {
          var copy = req.result;
          if (copy && Array.isArray(copy.files)) {
            copy.files.forEach(function (f) {
              // A name read back is a plain file name of the folder, whatever the storage holds.
              if (typeof f[0] !== 'string' || !/^[^/]+$/.test(f[0]) || f[0] === '.' || f[0] === '..') return;
              FS.writeFile(folder + '/' + f[0], f[1]);
            });
          }
          db.close();
          removeRunDependency('lockroom-data');
        };
        req.onerror = function () {
          console.error('lockroom: the saved games could not be read (' + req.error + ')');
          db.close();
          removeRunDependency('lockroom-data');
        };
      });
    };
  })(Module.lockroom);
}
