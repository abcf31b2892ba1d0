// The touch controls: a gamepad of the page's own that the program sees
// through the Gamepad API like any other, so that it plays as a pad does.
// A drag anywhere on the left half is the stick (its displacement the
// stick's reading), two buttons on the right fire, and the others type what
// the game waits for at the moment, labelled by the program. All of it
// shows once the screen is touched.
'use strict';

window.kestravonTouch = function (layer) {
  // SDL does not open a pad named 'Touch controls (STANDARD GAMEPAD)' as a
  // game controller (seen in a trial, its buttons typed nothing); it opens
  // this one.
  const pad = {
    id: 'On-screen pad (STANDARD GAMEPAD)', index: -1, connected: false, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  const browserPads = navigator.getGamepads ? navigator.getGamepads.bind(navigator) : () => [];
  navigator.getGamepads = () => {
    const pads = Array.from(browserPads());
    if (pad.connected) pads[pad.index] = pad;
    return pads;
  };

  function connect() {
    if (pad.connected) return;
    const pads = Array.from(browserPads());
    const free = pads.findIndex((p) => !p);
    pad.index = free < 0 ? pads.length : free;
    pad.connected = true;
    layer.hidden = false;
    document.body.classList.add('touch');
    const event = new Event('gamepadconnected');
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  }
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') connect();
  }, true);

  function changed() {
    pad.timestamp += 1;
  }

  // A button is held at least this long: the program looks at the pads
  // every few milliseconds, and a quick tap must not slip between.
  const shortestPress = 100;

  function setButton(button, down) {
    pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    changed();
  }

  // Holding the element holds the pad button buttonOf() names at the touch.
  function holdable(element, buttonOf) {
    let pointer = null;
    let held = -1;
    let since = 0;
    element.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (pointer !== null) return;
      held = buttonOf();
      if (held < 0) return;
      pointer = event.pointerId;
      element.setPointerCapture(pointer);
      since = performance.now();
      element.classList.add('held');
      setButton(held, true);
    });
    const release = (event) => {
      if (event.pointerId !== pointer) return;
      pointer = null;
      element.classList.remove('held');
      const button = held;
      setTimeout(() => setButton(button, false), Math.max(0, shortestPress - (performance.now() - since)));
    };
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) element.addEventListener(name, release);
  }

  // The stick: the touch's way from where it came down, up to radius.
  const zone = layer.querySelector('#stick');
  const ring = layer.querySelector('#stick-ring');
  const knob = layer.querySelector('#stick-knob');
  let stickPointer = null;
  let origin = { x: 0, y: 0 };
  const radius = () => Math.max(30, 0.12 * Math.min(window.innerWidth, window.innerHeight));

  function placeStick(x, y) {
    const r = radius();
    const box = zone.getBoundingClientRect();
    ring.style.width = ring.style.height = `${2 * r}px`;
    ring.style.left = `${origin.x - box.left - r}px`;
    ring.style.top = `${origin.y - box.top - r}px`;
    let dx = (x - origin.x) / r;
    let dy = (y - origin.y) / r;
    const length = Math.hypot(dx, dy);
    if (length > 1) {
      dx /= length;
      dy /= length;
    }
    knob.style.left = `${origin.x - box.left + dx * r}px`;
    knob.style.top = `${origin.y - box.top + dy * r}px`;
    pad.axes[0] = dx;
    pad.axes[1] = dy;
    changed();
  }

  zone.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (stickPointer !== null) return;
    stickPointer = event.pointerId;
    zone.setPointerCapture(stickPointer);
    origin = { x: event.clientX, y: event.clientY };
    zone.classList.add('held');
    placeStick(event.clientX, event.clientY);
  });
  zone.addEventListener('pointermove', (event) => {
    if (event.pointerId === stickPointer) placeStick(event.clientX, event.clientY);
  });
  const letGo = (event) => {
    if (event.pointerId !== stickPointer) return;
    stickPointer = null;
    zone.classList.remove('held');
    pad.axes[0] = 0;
    pad.axes[1] = 0;
    changed();
  };
  for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) zone.addEventListener(name, letGo);

  // The buttons: each stands for a pad role; the program says which pad
  // button the role has and what it types now.
  const roles = {};
  const buttons = layer.querySelectorAll('[data-role]');
  for (const element of buttons) holdable(element, () => (roles[element.dataset.role] || { button: -1 }).button);

  return {
    // "ROLE BUTTON LABEL" lines; a role that types nothing now is hidden,
    // the fire buttons always show.
    label(text) {
      for (const line of text.split('\n')) {
        const [role, button, ...label] = line.split(' ');
        if (role) roles[role] = { button: Number(button), label: label.join(' ') };
      }
      for (const element of buttons) {
        const role = roles[element.dataset.role] || { button: -1, label: '' };
        const fire = element.classList.contains('fire');
        if (!fire) element.textContent = role.label;
        element.hidden = role.button < 0 || (!fire && role.label === '');
      }
    },
  };
};
