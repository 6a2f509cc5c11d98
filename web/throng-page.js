// The page's side of the game: the query becomes the game's arguments (?autoplay&seed=3&level=2
// gives --autoplay --seed 3 --level 2), the log goes to the console (error lines as errors), and
// the state a test reads is one call away (throngState()).
'use strict';

function throngArguments(search) {
  const args = [];
  for (const [key, value] of new URLSearchParams(search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  return args;
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: throngArguments(window.location.search),
  print: (line) => console.log(line),
  printErr: (line) => (line.startsWith('[error]') ? console.error(line) : console.warn(line)),
  setStatus: (text) => {
    const status = document.getElementById('status');
    if (status) status.textContent = text;
  },
  onRuntimeInitialized: () => {
    Module.throngReady = true;
    const status = document.getElementById('status');
    if (status) status.remove();
  },
};

// The game's state as the headless dump prints it, with the page's frames and store (null until
// the game has started).
function throngState() {
  if (!Module.throngReady) return null;
  return JSON.parse(UTF8ToString(Module._throng_state_json()));
}
