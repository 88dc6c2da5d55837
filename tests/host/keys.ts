// Key presses through the driver, so WebKit handles them as real input.
import type { HostSession } from "./webdriver";

export const CONTROL = "\uE009";
export const SHIFT = "\uE008";
export const TAB = "\uE004";
export const F5 = "\uE035";

export type Press = string | { down: string[]; key: string };

/** Types each string character by character; an object presses `key` with `down` held. */
export async function keys(host: HostSession, ...presses: Press[]): Promise<void> {
  const actions: Array<{ type: string; value: string }> = [];
  for (const press of presses) {
    if (typeof press === "string") {
      for (const ch of press) actions.push({ type: "keyDown", value: ch }, { type: "keyUp", value: ch });
    } else {
      for (const held of press.down) actions.push({ type: "keyDown", value: held });
      actions.push({ type: "keyDown", value: press.key }, { type: "keyUp", value: press.key });
      for (const held of [...press.down].reverse()) actions.push({ type: "keyUp", value: held });
    }
  }
  await host.session("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  await host.session("DELETE", "/actions");
}
