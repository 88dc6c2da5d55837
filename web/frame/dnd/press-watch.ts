// A pointer press that may become a drag: the window listeners that follow it, and letting
// go of it. Shared by the drags that run their own frame loop (tabs, rail tools).

/** What every such press keeps. */
export interface WatchedPress {
  node: HTMLElement;
  pointerId: number;
  /** Whether it has travelled far enough to be a drag. */
  live: boolean;
  /** The pending animation frame of its loop. */
  frame: number;
  cleanups: Array<() => void>;
}

export interface PressHandlers {
  moved(event: PointerEvent): void;
  released(event: PointerEvent): void;
  /** A cancelled pointer, or the window losing focus. */
  cancelled(): void;
}

/** Follows the press's pointer on the window; text selection is held off once it is live. */
export function watchPress(press: WatchedPress, on: PressHandlers): void {
  const listen = <K extends keyof WindowEventMap>(type: K, handler: (event: WindowEventMap[K]) => void) => {
    window.addEventListener(type, handler, true);
    press.cleanups.push(() => window.removeEventListener(type, handler, true));
  };
  listen("pointermove", (e) => e.pointerId === press.pointerId && on.moved(e));
  listen("pointerup", (e) => e.pointerId === press.pointerId && on.released(e));
  listen("pointercancel", (e) => e.pointerId === press.pointerId && on.cancelled());
  // Element blurs reach a capturing window listener too; only the window losing focus counts.
  listen("blur", (e) => e.target === window && on.cancelled());
  listen("selectstart", (e) => press.live && e.preventDefault());
}

/** Stops the press's frame loop and listeners and lets go of its pointer. */
export function releasePress(press: WatchedPress): void {
  cancelAnimationFrame(press.frame);
  for (const cleanup of press.cleanups.splice(0)) cleanup();
  if (press.live && press.node.hasPointerCapture(press.pointerId)) press.node.releasePointerCapture(press.pointerId);
}
