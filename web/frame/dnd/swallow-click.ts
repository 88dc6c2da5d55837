// The click a drag ends with is not a click on what lies under the pointer.
const EXPIRE_MS = 600;

let armed: (() => void) | null = null;

/** Swallows the next click, unless a new press or a short while (`within` ms) comes first. */
export function swallowNextClick(within = EXPIRE_MS): void {
  armed?.();
  const swallow = (event: MouseEvent) => {
    event.preventDefault();
    event.stopImmediatePropagation();
    disarm();
  };
  const timer = setTimeout(() => disarm(), within);
  const disarm = () => {
    clearTimeout(timer);
    window.removeEventListener("click", swallow, true);
    window.removeEventListener("pointerdown", disarm, true);
    if (armed === disarm) armed = null;
  };
  window.addEventListener("click", swallow, true);
  window.addEventListener("pointerdown", disarm, true);
  armed = disarm;
}

/** A drag called off while its button is still down: the click its release makes is swallowed too. */
export function swallowClickAfterRelease(pointerId: number, within = EXPIRE_MS): void {
  const up = (event: PointerEvent) => {
    if (event.pointerId !== pointerId) return;
    done();
    swallowNextClick(within);
  };
  const done = () => {
    window.removeEventListener("pointerup", up, true);
    window.removeEventListener("pointerdown", done, true);
  };
  window.addEventListener("pointerup", up, true);
  window.addEventListener("pointerdown", done, true);
}
