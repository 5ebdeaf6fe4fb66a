// Where the page keeps the lab notebook's file: the browser's IndexedDB, under a name of the
// laboratory's own (every page opened from a folder shares one origin), and the Web Lock that lets
// one tab at a time write it. The tab that writes tells the others after each write, and they
// read the file again; when it goes, the next tab waiting for the lock writes instead. Nothing is
// asked of the browser before the notebook is first opened.
'use strict';

(function (page) {
  const DB_NAME = 'photoelectric-lab-notebook';
  const DB_VERSION = 1;
  const STORE = 'files';
  const FILE_KEY = 'notebook';
  const LOCK_NAME = 'photoelectric-lab-notebook';
  const CHANNEL_NAME = 'photoelectric-lab-notebook';
  // Where a kept file that cannot be read is put aside, followed by the time it was.
  const SET_ASIDE_PREFIX = 'notebook.damaged.';

  const HELD_ELSEWHERE = '实验记录已在另一个标签页打开：这里只能查看，不会记录。';
  const REFUSED = '浏览器不让保存实验记录：读数只留在本页，关闭前请用“导出”保存。';

  let db = null;
  let writing = Promise.resolve();
  let waiting = null; // the latest bytes not yet handed to the database
  let channel = null; // to the page's other tabs: "the file was written"

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function openDatabase() {
    const r = indexedDB.open(DB_NAME, DB_VERSION);
    r.onupgradeneeded = () => r.result.createObjectStore(STORE);
    return request(r);
  }

  // Held until the page goes: true when this tab has it, false when another tab does.
  function takeLock() {
    return new Promise((resolve, reject) => {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;
      }).catch(reject);
    });
  }

  // The file as the database holds it now, null before the first change.
  async function readStored() {
    const reader = db || await openDatabase();
    try {
      return (await request(reader.transaction(STORE).objectStore(STORE).get(FILE_KEY))) || null;
    } finally {
      if (reader !== db) {
        reader.close();
      }
    }
  }

  function listen(handlers) {
    if (typeof BroadcastChannel !== 'function') {
      return;
    }
    channel = new BroadcastChannel(CHANNEL_NAME);
    channel.onmessage = () => {
      if (!db) {
        readStored().then((bytes) => bytes && handlers.changed(bytes), () => {});
      }
    };
  }

  // Waits for the lock the writing tab holds; once it is this tab's, the file as it was left
  // goes to handlers.tookOver.
  function waitForLock(handlers) {
    navigator.locks.request(LOCK_NAME, async () => {
      try {
        db = await openDatabase();
        handlers.tookOver({ bytes: await readStored(), readOnly: false, message: '' });
      } catch (e) {
        db = null;
        handlers.tookOver({ bytes: null, readOnly: false, message: REFUSED });
      }
      return new Promise(() => {});
    }).catch(() => {});
  }

  // The stored file's bytes (none before the first change), whether this tab may write, and the
  // one line to say when it may not. A tab that may not write hears of each change the writing
  // tab makes (handlers.changed, with the file's bytes) and takes over when that tab goes
  // (handlers.tookOver, as open's own answer).
  async function open(handlers) {
    try {
      const own = await takeLock();
      db = await openDatabase();
      const stored = await readStored();
      if (!own) {
        db.close();
        db = null;
        listen(handlers);
        waitForLock(handlers);
      }
      return { bytes: stored, readOnly: !own, message: own ? '' : HELD_ELSEWHERE };
    } catch (e) {
      db = null;
      return { bytes: null, readOnly: false, message: REFUSED };
    }
  }

  // The notebook's file as it is now, written after the writes before it; a refusal is said in
  // one line and the readings stay in the page.
  function write(bytes) {
    if (!db) {
      return writing;
    }
    const first = waiting === null;
    waiting = bytes;
    if (first) {
      writing = writing.then(() => new Promise((resolve) => {
        const refused = () => {
          page.notebookMessage(REFUSED);
          resolve();
        };
        try {
          const t = db.transaction(STORE, 'readwrite');
          t.objectStore(STORE).put(waiting, FILE_KEY);
          t.oncomplete = () => {
            told().postMessage('written');
            resolve();
          };
          t.onerror = t.onabort = refused;
        } catch (e) {
          refused();
        }
        waiting = null;
      }));
    }
    return writing;
  }

  // The channel to the other tabs, opened by the first write.
  function told() {
    if (!channel) {
      channel = typeof BroadcastChannel === 'function'
        ? new BroadcastChannel(CHANNEL_NAME) : { postMessage() {} };
    }
    return channel;
  }

  // A kept file the notebook cannot read is set aside, as it was, under a key of its own before
  // anything is written over it: a save never makes the notebook worse.
  function setAside(bytes) {
    if (!db) {
      return Promise.resolve(false);
    }
    return new Promise((resolve) => {
      try {
        const t = db.transaction(STORE, 'readwrite');
        t.objectStore(STORE).put(bytes, SET_ASIDE_PREFIX + new Date().toISOString());
        t.oncomplete = () => resolve(true);
        t.onerror = t.onabort = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
  }

  // Settles once every write asked for so far is done.
  page.notebookStore = { open, write, setAside, flushed: () => writing };
})(window.labPage);
