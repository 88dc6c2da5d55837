// A press on the empty part of a tab bar at the window's top edge moves or maximises the window.
import { toast } from "../../frame/toasts.svelte";

export type WindowAction = "drag" | "toggle-maximize";

export const WINDOW_CONTROL_FAILED = "Window control unavailable. Use the desktop window menu.";

/** Presses on these keep their own meaning. */
const CONTROLS = "button, a, input, [role='button'], [role='tab'], .tab-list";

/** What a mouse press on `bar` asks of the window, or null when it lands on a control. */
export function windowPressAction(event: Pick<MouseEvent, "button" | "detail" | "target">, bar: Element): WindowAction | null {
  if (event.button !== 0) return null;
  const target = event.target;
  if (!(target instanceof Element) || !bar.contains(target)) return null;
  const control = target.closest(CONTROLS);
  if (control && bar.contains(control)) return null;
  return event.detail === 2 ? "toggle-maximize" : "drag";
}

/** Runs a window action; a refusal, thrown or rejected, says where else to find it. */
export function runWindowAction(run: (action: WindowAction) => Promise<void>, action: WindowAction): Promise<void> {
  return Promise.resolve()
    .then(() => run(action))
    .catch(() => {
      toast(WINDOW_CONTROL_FAILED, { tone: "error" });
    });
}
