import { describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { CONTROL, keys, TAB } from "./keys";
import { useHost } from "./webdriver";

const app = useHost("all");

const CONTENT = `document.querySelector('section[data-tab-pane="1"] .note-body .inline-editor .surface')?.shadowRoot?.querySelector(".cm-content")`;
const focusedEditor = `const c = ${CONTENT}; return !!c && c.getRootNode().activeElement === c;`;

/** A point of the top tab bar that is neither a tab, a button nor a link. */
const EMPTY_BAR_SPOT = `
  const bar = document.querySelector('section[data-tab-pane="1"] .workspace-tabs');
  const r = bar.getBoundingClientRect();
  const y = Math.round(r.top + r.height / 2);
  for (let x = Math.round(r.right) - 2; x > r.left; x -= 4) {
    const hit = document.elementFromPoint(x, y);
    if (hit && bar.contains(hit) && !hit.closest("button, a, [role=tablist], input")) return { x, y };
  }
  return null;`;

/** Pane 1's tabs by name, the shown one marked with "*". */
const tabs = () =>
  app.host.execute<string[]>(
    `return [...document.querySelectorAll('section[data-tab-pane="1"] .note-tab')].map((tab) => tab.getAttribute("aria-label") + (tab.classList.contains("selected") ? "*" : ""));`,
  );

describe("the notes workspace in the desktop host", () => {
  it("takes Ctrl+N, Ctrl+Tab and Ctrl+W, which reach the page and not the host", async () => {
    for (const expected of [["Untitled*"], ["Untitled", "Untitled 2*"]]) {
      await keys(app.host, { down: [CONTROL], key: "n" });
      await waitFor(async () => JSON.stringify(await tabs()) === JSON.stringify(expected), 30_000, `the tabs ${expected.join(", ")}`);
      await waitFor(() => app.host.execute<boolean>(focusedEditor), 30_000, "the focused editor");
    }

    await keys(app.host, { down: [CONTROL], key: TAB });
    await waitFor(async () => (await tabs())[0] === "Untitled*", 30_000, "the next tab, round the end");

    await keys(app.host, { down: [CONTROL], key: "w" });
    await waitFor(async () => JSON.stringify(await tabs()) === JSON.stringify(["Untitled 2*"]), 30_000, "one tab closed");
    expect(app.desktop.windows()).toHaveLength(1);
  });

  it("maximizes the window on a double press on the tab bar's empty part, and restores it on the next", async () => {
    const spot = await app.host.execute<{ x: number; y: number } | null>(EMPTY_BAR_SPOT);
    expect(spot).not.toBeNull();
    const before = app.desktop.windows()[0]!;
    const press = (at: { x: number; y: number }, window: { x: number; y: number }) =>
      app.desktop.x("xdotool", ["mousemove", String(window.x + at.x), String(window.y + at.y), "click", "--repeat", "2", "--delay", "60", "1"]);

    press(spot!, before);
    await waitFor(() => app.desktop.windows()[0]!.width === 1600, 30_000, "a maximized window");
    await waitFor(() => app.host.execute<boolean>(`return document.documentElement.dataset.zelnoMaximized === "true";`), 30_000, "the page told");

    const maximized = app.desktop.windows()[0]!;
    const again = await app.host.execute<{ x: number; y: number } | null>(EMPTY_BAR_SPOT);
    press(again!, maximized);
    await waitFor(() => app.desktop.windows()[0]!.width === before.width, 30_000, "the restored size");
  });
});
