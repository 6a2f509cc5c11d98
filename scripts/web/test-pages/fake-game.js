// A stand-in for the game's page in the driver's own tests: the same throngState() surface and the
// same way through (start control, the seeded finger's short level, "no thanks", level 2), kept in
// localStorage. Each page sets window.fakeFault to break one promise the driver checks.
'use strict';
(() => {
  const fault = window.fakeFault || 'none';
  const kept = fault === 'forgets-store' ? {} : JSON.parse(localStorage.getItem('fake-store') || '{}');
  const game = {
    level: kept.level || 1, money: kept.money || 0, phase: 0, frames: 0, seeded: false, seededFrames: 0,
    decided: false, success: false, syncs: 0,
  };
  const save = () => {
    if (fault !== 'forgets-store') localStorage.setItem('fake-store', JSON.stringify({ level: game.level, money: game.money }));
    game.syncs++;
  };
  window.throngState = () => ({
    level: game.level, money: game.money, phase: game.phase,
    result: { decided: game.decided, success: game.success },
    page: {
      frames: game.frames, seeded: game.seeded, seededFrames: game.seededFrames,
      seededLevel: { level: game.level, success: game.success, money: game.money },
      screen: [window.innerWidth, window.innerHeight],
      controls: game.phase === 0 ? { start: [window.innerWidth / 2, 200] } : game.decided ? { noThanks: [window.innerWidth / 2, 300] } : {},
      store: { syncPending: false, syncsCompleted: game.syncs, syncsRequested: game.syncs },
    },
  });
  document.addEventListener('touchstart', () => {
    if (game.phase === 0) game.phase = 1;
    else if (game.decided) {
      Object.assign(game, { level: game.level + 1, phase: 0, decided: false, success: false });
      save();
    }
  });
  const frame = () => {
    game.frames++;
    // As the game's page: the seeded finger takes over the frame after the start control.
    if (game.phase === 1 && !game.decided) Object.assign(game, { phase: 2, seeded: true });
    if (fault === 'throws' && game.frames === 40) throw new Error('the fake game broke');
    if (game.seeded && ++game.seededFrames >= 120) {
      Object.assign(game, { seeded: false, decided: true, success: true, money: game.money + 50 });
      save();
    }
    requestAnimationFrame(frame);
  };
  if (fault !== 'no-frame') requestAnimationFrame(frame);
})();
