// The lab notebook's window inside the page: the "实验记录" button beside the bench and Ctrl+L open
// it. The notebook itself is the laboratory's: this window asks it for the runs, the table of the
// run on show and the results, draws them, and passes the student's edits on. From its first
// opening on, the bench's readings go into it and its file is kept in the browser.
'use strict';

(function (page) {
  const TITLE = '实验记录';
  const READ_ONLY_TITLE = '实验记录（只读）';
  const NOTHING_TO_RECORD = '没有记录：测试仪没有打开，或读数窗显示的不是数字。';
  const NO_RUN_YET = '还没有读数';
  const RECORDED = '已记录第 %1 行';
  const NOT_IMPORTED = '无法导入实验记录：%1。';
  const CLEAR_TITLE = '清空实验记录';
  const CLEAR_QUESTION = '删除全部 %1 次实验的 %2 条读数？删除后无法恢复。';
  const STORED_UNREADABLE = '保存的实验记录无法读取（%1），它已原样另存在浏览器里，新的记录从空白开始。';
  const STORED_NOT_SET_ASIDE = '保存的实验记录无法读取（%1），也无法另存：这里只能查看，不会记录。';
  // The button beside the bench's frame, and the notebook's window below the button.
  const BESIDE_PX = 8;
  const BELOW_OPENER_PX = 40;
  const FILE_NAME = '实验记录.labnotebook';
  const CSV_TYPE = 'text/csv';
  const FILE_TYPE = 'text/plain';

  let view = null;      // the window, once built
  let shownRun = -1;    // the run in the table
  let runCount = 0;
  let state = null;     // what the laboratory last said the notebook holds
  let readOnly = false; // another tab keeps the notebook: this one only shows it
  let quiet = false;    // the next drawing shows another run or another notebook: nothing new to say
  let drawing = 0;      // the frame that draws the window again, when one is asked for
  let standing = '';    // what the storage said at the opening, said again when a passing line goes

  function element(tag, props, ...children) {
    const node = document.createElement(tag);
    Object.assign(node, props || {});
    node.append(...children);
    return node;
  }

  function button(label, onClick, hint) {
    const b = element('button', { type: 'button', textContent: label });
    if (hint) {
      b.title = hint;
    }
    b.addEventListener('click', onClick);
    return b;
  }

  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = element('a', { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  function say(message) {
    view.message.textContent = message;
    view.message.hidden = !message;
  }

  function build() {
    const frame = element('div', { className: 'window notebook' });
    const bar = element('div', { className: 'titlebar' });
    const title = element('span', { className: 'title', textContent: TITLE });
    const close = element('button', { className: 'close', type: 'button', textContent: '×' });
    close.setAttribute('aria-label', '关闭');
    close.addEventListener('click', () => frame.remove());
    close.addEventListener('pointerdown', (e) => e.stopPropagation());
    bar.append(title, close);

    const client = element('div', { className: 'notebook-client' });
    client.dataset.window = 'notebook';
    client.setAttribute('role', 'region');
    client.setAttribute('aria-label', TITLE);

    const runs = element('select');
    runs.setAttribute('aria-label', '实验');
    runs.addEventListener('change', () => {
      shownRun = runs.selectedIndex;
      view.body.replaceChildren();
      quiet = true;
      draw();
    });
    const autoRecord = element('input', { type: 'checkbox' });
    autoRecord.addEventListener('change', () => edit(() => page.lab.setNotebookAutoRecord(autoRecord.checked)));
    const autoLabel = element('label', { title: '每按一次“电压调节”，在下一次刷新时记下两个读数窗的读数' },
      autoRecord, '自动记录');
    const newRun = button('新实验', () => edit(() => page.lab.startNotebookRun()));
    const record = button('记录', recordNow, '记下读数窗现在显示的读数（Enter）');
    const remove = button('删除所选', removeSelected, '删除表中选中的行（Delete）');
    const copy = button('复制所选', copySelected, '把表中选中的行复制到剪贴板（Ctrl+C）');
    const clear = button('清空…', askToClear);
    const exportCsv = button('导出表格 (CSV)', () => {
      const name = (shownRun >= 0 ? '实验记录 ' + runStart(shownRun).replace(/:/g, '-') : '实验记录') + '.csv';
      download(page.lab.notebookCsv(shownRun), name, CSV_TYPE);
    });
    const exportFile = button('导出实验记录', () => download(page.lab.notebookFile(), FILE_NAME, FILE_TYPE));
    const chooser = element('input', { type: 'file', hidden: true });
    chooser.addEventListener('change', () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (file) {
        file.arrayBuffer().then((b) => importFile(new Uint8Array(b)));
      }
    });
    const importButton = button('导入实验记录…', () => chooser.click());
    const tools = element('div', { className: 'notebook-bar' },
      element('span', { textContent: '实验：' }), runs, newRun, autoLabel, record, remove, copy,
      clear, exportCsv, exportFile, importButton, chooser);

    const table = element('table', { className: 'run-table' });
    table.setAttribute('aria-label', '读数');
    const head = element('thead');
    const body = element('tbody');
    table.append(head, body);
    const tableBox = element('div', { className: 'run-table-box' }, table);
    const charts = element('div', { className: 'notebook-charts' });
    const middle = element('div', { className: 'notebook-middle' }, tableBox, charts);

    const results = element('table', { className: 'results' });
    results.setAttribute('aria-label', '结果');
    const message = element('p', { className: 'notebook-message', hidden: true });
    message.setAttribute('role', 'status');
    const question = buildQuestion();

    client.append(tools, middle, results, message, question.dialog);
    frame.append(bar, client);
    page.dragByTitleBar({ frame }, bar);
    frame.addEventListener('pointerdown', () => page.raiseFrame(frame), true);
    frame.addEventListener('focusin', () => page.raiseFrame(frame));
    // As on the desktop: Enter writes down what the readouts show, Delete deletes the ticked rows
    // and Ctrl+C copies them (text the student selected in the window is copied as it is). A
    // button and the list of runs keep Enter for themselves.
    frame.addEventListener('keydown', (e) => {
      if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'c' || e.key === 'C')) {
        if (document.getSelection().isCollapsed && copySelected()) {
          e.preventDefault();
        }
        return;
      }
      if (e.ctrlKey || e.altKey || e.metaKey || e.target.closest('dialog')) {
        return;
      }
      const own = e.target.closest('button, select');
      if (e.key === 'Enter' && !own && !state.readOnly) {
        e.preventDefault();
        recordNow();
      } else if (e.key === 'Delete' && !state.readOnly) {
        e.preventDefault();
        removeSelected();
      }
    });
    // The bench's keys stay with the bench: Ctrl+L is the page's own.
    return {
      frame, title, client, runs, autoRecord, newRun, record, remove, importButton, head, body,
      charts, results, message, question,
      editors: [newRun, autoRecord, record, remove, clear, importButton],
    };
  }

  function runStart(run) {
    return (state.runStarts || [])[run] || '';
  }

  // The student's edit through the laboratory, then the window as the notebook now is.
  function edit(action) {
    page.call(action);
  }

  function recordNow() {
    let recorded = false;
    page.call(() => { recorded = page.lab.recordNotebookReading(); });
    if (!recorded) {
      say(NOTHING_TO_RECORD);
    } else if (view.message.textContent === NOTHING_TO_RECORD) {
      say(standing);
    }
  }

  function selectedRows() {
    return [...view.body.querySelectorAll('input[type="checkbox"]')]
      .map((box, i) => (box.checked ? i : -1)).filter((i) => i >= 0);
  }

  function removeSelected() {
    const rows = selectedRows();
    if (shownRun >= 0 && rows.length > 0) {
      view.body.querySelectorAll('input[type="checkbox"]').forEach((box) => { box.checked = false; });
      edit(() => page.lab.removeNotebookRows(shownRun, rows));
    }
  }

  // The ticked rows onto the clipboard as the desktop copies them; false when none is ticked.
  // The copy event carries the text, which needs no permission from the browser.
  function copySelected() {
    const rows = selectedRows();
    if (shownRun < 0 || rows.length === 0) {
      return false;
    }
    const text = page.lab.notebookCopyText(shownRun, rows);
    const put = (e) => {
      e.clipboardData.setData('text/plain', text);
      e.preventDefault();
    };
    document.addEventListener('copy', put);
    try {
      if (!document.execCommand('copy') && navigator.clipboard) {
        navigator.clipboard.writeText(text).catch(() => {});
      }
    } finally {
      document.removeEventListener('copy', put);
    }
    return true;
  }

  // "清空…" asks first, in a dialog of the window's own: "取消" (and Escape) keeps everything,
  // "清空" empties the notebook.
  function buildQuestion() {
    const dialog = element('dialog', { className: 'notebook-question' });
    const heading = element('h2', { className: 'question-title', textContent: CLEAR_TITLE });
    heading.id = 'notebook-clear-title';
    const text = element('p', {});
    text.id = 'notebook-clear-text';
    dialog.setAttribute('aria-labelledby', heading.id);
    dialog.setAttribute('aria-describedby', text.id);
    const form = element('form', { method: 'dialog' });
    const yes = element('button', { value: 'clear', textContent: '清空' });
    const keep = element('button', { value: 'keep', textContent: '取消', autofocus: true });
    form.append(yes, keep);
    dialog.append(heading, text, form);
    dialog.addEventListener('close', () => {
      if (dialog.returnValue === 'clear' && !readOnly) {
        edit(() => page.lab.clearNotebook());
      }
    });
    return { dialog, text, keep };
  }

  function askToClear() {
    if (state.readOnly || state.runs.length === 0 || view.question.dialog.open) {
      return;
    }
    view.question.text.textContent = CLEAR_QUESTION
      .replace('%1', String(state.runs.length)).replace('%2', String(state.readings));
    view.question.dialog.returnValue = '';
    view.question.dialog.showModal();
    view.question.keep.focus();
  }

  function importFile(bytes) {
    let problem = '';
    page.call(() => { problem = page.lab.loadNotebook(bytes, false); });
    // Drawn with the next frame, as another notebook.
    quiet = !problem;
    say(problem ? NOT_IMPORTED.replace('%1', problem) : standing);
  }

  function cells(row, cellTag, header) {
    const tr = element('tr');
    if (header !== undefined) {
      tr.append(header);
    }
    row.forEach((text) => tr.append(element(cellTag, { textContent: text })));
    return tr;
  }

  // The run's rows, each row's cells put right where they differ: a new reading adds a row or
  // changes one, and the rest stay as they are.
  function drawTable() {
    if (!view.head.firstChild) {
      view.head.append(cells(state.headers, 'th', element('td')));
      view.head.querySelectorAll('th').forEach((th) => th.setAttribute('scope', 'col'));
    }
    const rows = state.table ? state.table.slice(0, -1).split('\n') : [];
    const shown = view.body.rows;
    while (shown.length > rows.length) {
      shown[shown.length - 1].remove();
    }
    rows.forEach((line, i) => {
      const texts = line.split('\t');
      let tr = shown[i];
      if (!tr) {
        const box = element('input', { type: 'checkbox' });
        box.setAttribute('aria-label', `选择第 ${i + 1} 行`);
        tr = cells(texts, 'td', element('th', { scope: 'row' }, box, String(i + 1)));
        view.body.append(tr);
      } else {
        texts.forEach((t, c) => {
          const cell = tr.cells[c + 1];
          if (cell.textContent !== t) {
            cell.textContent = t;
          }
        });
      }
    });
  }

  function drawResults() {
    const results = state.results;
    const head = cells(results.headers, 'th');
    head.querySelectorAll('th').forEach((th) => th.setAttribute('scope', 'col'));
    const rows = results.rows.map((r) => {
      const tr = cells(r.cells, 'td', element('th', { scope: 'row', textContent: r.aperture }));
      if (r.noLine) {
        // One cell across the columns a fitted line would fill.
        const across = results.headers.length - 1 - r.cells.length;
        tr.append(element('td', { colSpan: across, textContent: r.noLine }));
      }
      return tr;
    });
    view.results.replaceChildren(element('thead', {}, head), element('tbody', {}, ...rows));
  }

  // The runs' list, by date; a run that was added is shown, and so is the latest run at first.
  function draw() {
    state = page.lab.notebookView(shownRun);
    const count = state.runs.length;
    if (count !== runCount || shownRun < 0 || shownRun >= count) {
      shownRun = count - 1;
      runCount = count;
      state = page.lab.notebookView(shownRun);
    }
    view.runs.replaceChildren(...(count === 0
      ? [element('option', { textContent: NO_RUN_YET, disabled: true })]
      : state.runs.map((name) => element('option', { textContent: name }))));
    view.runs.selectedIndex = count === 0 ? 0 : shownRun;
    view.autoRecord.checked = state.autoRecord;
    view.title.textContent = state.readOnly ? READ_ONLY_TITLE : TITLE;
    view.editors.forEach((e) => { e.disabled = state.readOnly; });
    const before = view.body.rows.length;
    drawTable();
    // A reading added to the run on show is heard, once.
    if (!quiet && view.body.rows.length > before && shownRun === count - 1) {
      page.announce(RECORDED.replace('%1', String(view.body.rows.length)));
    }
    quiet = false;
    drawResults();
    page.drawNotebookCharts(view, shownRun);
  }

  // The laboratory says the notebook changed: kept at once, drawn again with the next frame
  // (readings that come together are drawn once).
  function notebookChanged() {
    if (!view) {
      return;
    }
    if (!readOnly) {
      page.notebookStore.write(page.lab.notebookFile());
    }
    if (!drawing) {
      drawing = requestAnimationFrame(() => {
        drawing = 0;
        draw();
      });
    }
  }

  // Beside the bench, never over it: the page scrolls to what lies past its edge.
  function place() {
    const bench = page.views[0];
    const left = bench ? bench.frame.offsetLeft + bench.frame.offsetWidth + BESIDE_PX : 0;
    const top = (bench ? bench.frame.offsetTop : 0) + BELOW_OPENER_PX;
    view.frame.style.left = left + 'px';
    view.frame.style.top = top + 'px';
  }

  // The kept file into the laboratory, with the line the window says about it. The tab that
  // writes keeps an unreadable file aside before its first change is saved; if even that is
  // refused, nothing is written over it. A tab that takes over from another starts writing from
  // the notebook as that tab left it.
  async function adopt(kept, tookOver) {
    if (kept.bytes) {
      const problem = page.lab.loadNotebook(kept.bytes, kept.readOnly);
      if (problem && !kept.readOnly && !(await page.notebookStore.setAside(kept.bytes))) {
        kept.readOnly = true;
        kept.message = STORED_NOT_SET_ASIDE.replace('%1', problem);
      } else if (problem) {
        kept.message = kept.message || STORED_UNREADABLE.replace('%1', problem);
      }
    } else if (kept.readOnly || tookOver) {
      page.lab.loadNotebook(page.lab.notebookFile(), kept.readOnly);
    }
    readOnly = kept.readOnly;
    standing = kept.message;
    quiet = true;
  }

  // Another tab wrote the notebook: this one shows it as it is now.
  function followed(bytes) {
    if (readOnly && view) {
      quiet = true;
      page.call(() => page.lab.loadNotebook(bytes, true));
    }
  }

  // The tab that wrote the notebook went: this one writes from now on.
  async function tookOver(kept) {
    await adopt(kept, true);
    page.call(() => {});
    say(standing);
  }

  // The first opening reads the kept file back and starts the recording; every opening brings the
  // window forward.
  async function openNotebook() {
    if (!view) {
      view = build();
      await adopt(await page.notebookStore.open({ changed: followed, tookOver }), false);
      page.lab.openNotebook();
      draw();
      say(standing);
    }
    if (!view.frame.isConnected) {
      document.getElementById('desktop').append(view.frame);
      place();
    }
    page.raiseFrame(view.frame);
    view.runs.focus({ preventScroll: true });
  }

  // The button beside the bench, there from the start.
  function addOpener() {
    const bench = page.views[0];
    const opener = button(TITLE, () => openNotebook());
    opener.className = 'notebook-opener';
    opener.setAttribute('aria-keyshortcuts', 'Control+L');
    const desktop = document.getElementById('desktop');
    desktop.append(opener);
    opener.style.left = (bench.frame.offsetLeft + bench.frame.offsetWidth + BESIDE_PX) + 'px';
    opener.style.top = bench.frame.offsetTop + 'px';
  }

  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'l' || e.key === 'L')) {
      e.preventDefault();
      openNotebook();
    }
  }, true);

  Object.assign(page, {
    openNotebook, addNotebookOpener: addOpener, notebookChanged, download,
    notebookMessage: (m) => {
      standing = m;
      if (view) {
        say(m);
      }
    },
  });
})(window.labPage);
