import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { TabsDoor } from "../../../tests/harness/pages/tabs/door";
import type { Layout } from "../index";

// Two panes side by side on a 1100 × 760 page: pane 1 holds Alpha, Beta (shown), Gamma and
// Delta; pane 2 holds Epsilon (shown) and Zeta. The page applies the workspace's operations.
const PAGE = "/__pages__/tabs/";

type Doored = Window & { __TABS__: TabsDoor };

const pane = (page: Page, n: number) => page.locator(`section[data-tab-pane="${n}"]`);
const tab = (page: Page, n: number, title: string) => pane(page, n).getByRole("tab", { name: title, exact: true });
const caption = (page: Page) => page.locator(".zelno-tab-caption");

const layout = (page: Page): Promise<Layout> => page.evaluate(() => (window as unknown as Doored).__TABS__.layout());
const calls = (page: Page): Promise<string[]> => page.evaluate(() => (window as unknown as Doored).__TABS__.calls());

async function load(page: Page, next: Layout, pins: string[] = []) {
  await page.evaluate(([l, p]) => (window as unknown as Doored).__TABS__.load(l, {}, p), [next, pins] as const);
}

const ids = (...slugs: string[]) => slugs.map((slug) => `note:${slug}`);

/** A point inside `locator`, at fractions of its box. */
async function at(locator: Locator, fx = 0.5, fy = 0.5) {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

/** Presses a tab away from its buttons, lifts it and moves to `to`; the button stays down. */
async function lift(page: Page, from: Locator, to: { x: number; y: number }) {
  const start = await at(from, 0.3);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + 8, start.y + 4, { steps: 2 });
  await page.locator(".zelno-tab-lift").waitFor();
  await page.mouse.move(to.x, to.y, { steps: 8 });
}

describe("tab bar", () => {
  const browser = useBrowser();

  async function open(path = PAGE): Promise<Page> {
    const page = await browser.open(path);
    await tab(page, 1, "Beta").waitFor();
    return page;
  }

  it("selects a clicked tab without following its link, keeps one tab stop, closes and pins", async () => {
    const page = await open();
    const before = page.url();
    await tab(page, 1, "Gamma").click();
    await pane(page, 1).locator(".note-tab.selected[data-tab-id='note:gamma'][aria-selected='true']").waitFor();
    expect(page.url()).toBe(before);
    const stops = await pane(page, 1).locator(".note-tab").evaluateAll((tabs) => tabs.map((t) => t.getAttribute("tabindex")));
    expect(stops).toEqual(["-1", "-1", "0", "-1"]);

    await tab(page, 1, "Delta").hover();
    await page.getByRole("button", { name: "Close tab Delta" }).click();
    await tab(page, 1, "Delta").waitFor({ state: "detached" });

    await tab(page, 1, "Alpha").hover();
    await page.getByRole("button", { name: "Pin tab Alpha" }).click();
    await page.getByRole("button", { name: "Unpin tab Alpha", pressed: true }).waitFor();
    await expect(page.getByRole("button", { name: "Close tab Alpha" }).count()).resolves.toBe(0);
    await expect(page.evaluate(() => (window as unknown as Doored).__TABS__.pins())).resolves.toEqual(["note:alpha"]);
    // No tab got chosen by the button presses.
    await expect(layout(page).then((l) => l[0])).resolves.toEqual({ ids: ids("alpha", "beta", "gamma"), active: "note:gamma" });
  });

  it.each<[string, number, { compact: boolean; dense: boolean; overflow: boolean }]>([
    ["roomy", 5, { compact: false, dense: false, overflow: false }],
    ["compact", 12, { compact: true, dense: false, overflow: false }],
    ["dense and scrolling in whole tab steps", 30, { compact: true, dense: true, overflow: true }],
  ])("narrows tabs as they grow in number: %s", async (_name, count, expected) => {
    const page = await open();
    const many = Array.from({ length: count }, (_, i) => `note:n${i}`);
    await load(page, [{ ids: many, active: many.at(-1)! }]);
    await pane(page, 1).locator(".note-tab").nth(count - 1).waitFor();
    const list = pane(page, 1).locator(".tab-list");
    const shape = await list.evaluate((node) => {
      const tabs = [...node.querySelectorAll<HTMLElement>(".note-tab")];
      const last = tabs.at(-1)!.getBoundingClientRect();
      const view = node.getBoundingClientRect();
      return {
        compact: tabs.every((t) => t.classList.contains("compact")),
        dense: tabs.every((t) => t.classList.contains("dense")),
        overflow: node.scrollWidth > node.clientWidth,
        scrollRemainder: (node.scrollWidth - node.clientWidth) % (tabs[0]!.getBoundingClientRect().width + 4),
        lastInView: last.left >= view.left - 0.5 && last.right <= view.right + 0.5,
      };
    });
    expect(shape).toMatchObject({ ...expected, lastInView: true });
    expect(shape.scrollRemainder).toBeCloseTo(0, 1);
  });

  it("turns a vertical wheel over the tabs into sideways tab steps", async () => {
    const page = await open();
    const many = Array.from({ length: 30 }, (_, i) => `note:n${i}`);
    await load(page, [{ ids: many, active: many[0]! }]);
    const list = pane(page, 1).locator(".tab-list");
    await pane(page, 1).locator(".note-tab").nth(29).waitFor({ state: "attached" });
    const scrolled = (px: number) => page.waitForFunction((x) => document.querySelector(".tab-list")!.scrollLeft === x, px);
    const step = (await pane(page, 1).locator(".note-tab").first().boundingBox())!.width + 4;
    await list.hover();
    await page.mouse.wheel(0, 5);
    await scrolled(step);
    await page.mouse.wheel(0, 3 * step + 10);
    await scrolled(4 * step + 10);
    await page.mouse.wheel(0, -5);
    await scrolled(3 * step + 10);
  });

  it("holds the tab width while the pointer closes tabs, and lets go when it leaves the bar", async () => {
    const page = await open();
    const many = Array.from({ length: 12 }, (_, i) => `note:n${i}`);
    await load(page, [{ ids: many, active: many[0]! }]);
    const first = pane(page, 1).locator(".note-tab").first();
    const width = async () => (await first.boundingBox())!.width;
    const held = await width();

    await pane(page, 1).locator(".note-tab").nth(3).hover();
    const close = pane(page, 1).getByRole("button", { name: "Close tab note:n3" });
    const spot = await at(close);
    await page.mouse.click(spot.x, spot.y);
    await tab(page, 1, "note:n3").waitFor({ state: "detached" });
    expect(await width()).toBeCloseTo(held, 1);
    // The next tab's close button came under the pointer.
    await expect(at(pane(page, 1).getByRole("button", { name: "Close tab note:n4" })).then((p) => Math.abs(p.x - spot.x))).resolves.toBeLessThan(1);

    await page.mouse.move(spot.x, 600);
    await page.waitForFunction((w) => document.querySelector(".note-tab")!.getBoundingClientRect().width > w + 1, held);
  });

  it("moves between tabs with the arrows, Home and End, reorders with Alt+Shift and opens the menu from the keyboard", async () => {
    const page = await open();
    await tab(page, 1, "Beta").focus();
    const focused = () => page.evaluate(() => document.activeElement?.getAttribute("data-tab-id"));
    const steps: [string, string][] = [
      ["ArrowRight", "note:gamma"],
      ["End", "note:delta"],
      ["ArrowRight", "note:alpha"],
      ["ArrowLeft", "note:delta"],
      ["Home", "note:alpha"],
    ];
    for (const [key, id] of steps) {
      await page.keyboard.press(key);
      await pane(page, 1).locator(`.note-tab.selected[data-tab-id='${id}']`).waitFor();
      await expect(focused()).resolves.toBe(id);
    }

    await page.keyboard.press("Alt+Shift+ArrowRight");
    await page.keyboard.press("Alt+Shift+ArrowRight");
    await expect(layout(page).then((l) => l[0]!.ids)).resolves.toEqual(ids("beta", "gamma", "alpha", "delta"));
    await expect(focused()).resolves.toBe("note:alpha");

    await page.keyboard.press("Shift+F10");
    await page.keyboard.press("ContextMenu");
    await tab(page, 1, "Gamma").click({ button: "right" });
    await expect(calls(page)).resolves.toEqual(["reorder note:alpha", "reorder note:alpha", "menu note:alpha at tab", "menu note:alpha at tab", "menu note:gamma at point"]);
  });

  it("reorders by drag within its own bar and swallows the click the release makes", async () => {
    const page = await open();
    await lift(page, tab(page, 1, "Alpha"), await at(tab(page, 1, "Delta"), 0.25));
    await caption(page).filter({ hasText: "Release to reorder tabs" }).waitFor();
    await pane(page, 1).locator(".tab-list.tab-dragging .note-tab[data-dragging][data-tab-id='note:alpha']").waitFor();
    await tab(page, 1, "Delta").and(page.locator("[data-drop-before]")).waitFor();
    await page.mouse.up();
    await page.locator(".zelno-tab-lift").waitFor({ state: "detached" });
    await expect(layout(page).then((l) => l[0])).resolves.toEqual({ ids: ids("beta", "gamma", "alpha", "delta"), active: "note:beta" });
    await expect(page.locator("[data-drop-before], [data-drop-after], [data-dragging]").count()).resolves.toBe(0);
  });

  // The preview covers a pane, or for a split the half of it the new pane takes: [pane, from, to] across its width.
  type Area = [number, number, number];
  it.each<[string, (page: Page) => Promise<{ x: number; y: number }>, string, Area | null, string | null, Layout]>([
    [
      "onto another pane's tab bar lands before the tab under the pointer",
      (page) => at(tab(page, 2, "Zeta"), 0.3),
      "Release to move tab to this pane",
      [2, 0, 1],
      "zeta before",
      [
        { ids: ids("alpha", "beta", "delta"), active: "note:beta" },
        { ids: ids("epsilon", "gamma", "zeta"), active: "note:gamma" },
      ],
    ],
    [
      "into another pane's body moves the tab to its end",
      (page) => at(pane(page, 2), 0.5, 0.5),
      "Release to move tab to this pane",
      [2, 0, 1],
      "zeta after",
      [
        { ids: ids("alpha", "beta", "delta"), active: "note:beta" },
        { ids: ids("epsilon", "zeta", "gamma"), active: "note:gamma" },
      ],
    ],
    [
      "to a pane's right edge splits off a new pane",
      (page) => at(pane(page, 2), 0.97, 0.5),
      "Release for a new pane on the right",
      [2, 0.5, 1],
      null,
      [
        { ids: ids("alpha", "beta", "delta"), active: "note:beta" },
        { ids: ids("epsilon", "zeta"), active: "note:epsilon" },
        { ids: ids("gamma"), active: "note:gamma" },
      ],
    ],
    [
      "to its own pane's left edge splits off a pane before it",
      (page) => at(pane(page, 1), 0.03, 0.6),
      "Release for a new pane on the left",
      [1, 0, 0.5],
      null,
      [
        { ids: ids("gamma"), active: "note:gamma" },
        { ids: ids("alpha", "beta", "delta"), active: "note:beta" },
        { ids: ids("epsilon", "zeta"), active: "note:epsilon" },
      ],
    ],
    [
      "into the middle of its own pane changes nothing",
      (page) => at(pane(page, 1), 0.5, 0.6),
      "Drag to a pane edge to split · Another pane to join",
      null,
      null,
      [
        { ids: ids("alpha", "beta", "gamma", "delta"), active: "note:beta" },
        { ids: ids("epsilon", "zeta"), active: "note:epsilon" },
      ],
    ],
  ])("dragging Gamma %s", async (_name, target, text, area, mark, expected) => {
    const page = await open();
    await lift(page, tab(page, 1, "Gamma"), await target(page));
    await caption(page).filter({ hasText: text }).waitFor();
    const preview = page.locator(".zelno-tab-drop-preview");
    if (area) {
      const [n, from, to] = area;
      await preview.and(page.locator(`[data-kind='${from === 0 && to === 1 ? "move" : "split"}']`)).waitFor();
      const covered = (await pane(page, n).boundingBox())!;
      const box = (await preview.boundingBox())!;
      expect([box.x, box.y, box.width, box.height].map(Math.round)).toEqual(
        [covered.x + covered.width * from, covered.y, covered.width * (to - from), covered.height].map(Math.round),
      );
    } else {
      await expect(preview.count()).resolves.toBe(0);
    }
    const marks = await page
      .locator("[data-drop-before], [data-drop-after]")
      .evaluateAll((nodes) => nodes.map((n) => `${n.getAttribute("data-tab-id")!.slice(5)} ${n.hasAttribute("data-drop-before") ? "before" : "after"}`));
    expect(marks).toEqual(mark ? [mark] : []);
    await page.mouse.up();
    await page.locator(".zelno-tab-lift").waitFor({ state: "detached" });
    await expect(layout(page)).resolves.toEqual(expected);
    const drops = (await calls(page)).filter((call) => call.startsWith("drop"));
    expect(drops).toEqual(area ? [`drop note:gamma: ${text}`] : []);
  });

  it.each<[string, Layout, string, number, string]>([
    [
      "at three panes a pane edge refuses a tab from a pane of several",
      [
        { ids: ids("alpha", "beta"), active: "note:alpha" },
        { ids: ids("gamma"), active: "note:gamma" },
        { ids: ids("delta"), active: "note:delta" },
      ],
      "Alpha",
      2,
      "Up to three panes · Drop in another pane to join",
    ],
    [
      "a lone tab cannot split its own pane",
      [
        { ids: ids("alpha", "beta"), active: "note:alpha" },
        { ids: ids("gamma"), active: "note:gamma" },
      ],
      "Gamma",
      2,
      "Open another tab to split this pane",
    ],
  ])("%s, and the release changes nothing", async (_name, start, title, edgePane, text) => {
    const page = await open();
    await load(page, start);
    const source = start.findIndex((group) => group.ids.includes(`note:${title.toLowerCase()}`)) + 1;
    await lift(page, tab(page, source, title), await at(pane(page, edgePane), 0.96, 0.6));
    await caption(page).filter({ hasText: text }).waitFor();
    await expect(page.locator(".zelno-tab-drop-preview").count()).resolves.toBe(0);
    await page.mouse.up();
    await page.locator(".zelno-tab-lift").waitFor({ state: "detached" });
    await expect(layout(page)).resolves.toEqual(start);
    await expect(calls(page)).resolves.toEqual([]);
  });

  it.each<[string, (page: Page) => Promise<void>]>([
    ["Escape", (page) => page.keyboard.press("Escape")],
    ["the window losing focus", (page) => page.evaluate(() => void window.dispatchEvent(new FocusEvent("blur")))],
  ])("calls off a drag on %s and swallows the click its release makes", async (_name, callOff) => {
    const page = await open();
    await lift(page, tab(page, 1, "Alpha"), await at(pane(page, 2), 0.5, 0.5));
    await caption(page).filter({ hasText: "Release to move tab to this pane" }).waitFor();
    await callOff(page);
    await page.locator(".zelno-tab-lift").waitFor({ state: "detached" });
    await expect(page.locator(".tab-dragging, .zelno-tab-drop-preview").count()).resolves.toBe(0);
    // Released back over the tab it started on: no click selects it.
    const home = await at(tab(page, 1, "Alpha"), 0.3);
    await page.mouse.move(home.x, home.y, { steps: 4 });
    await page.mouse.up();
    await expect(layout(page).then((l) => l[0])).resolves.toEqual({ ids: ids("alpha", "beta", "gamma", "delta"), active: "note:beta" });
    await expect(calls(page)).resolves.toEqual([]);
    // The next click is the user's own again.
    await tab(page, 1, "Alpha").click();
    await pane(page, 1).locator(".note-tab.selected[data-tab-id='note:alpha']").waitFor();
  });

  it("detaches a tab released outside the window", async () => {
    const page = await open();
    await lift(page, tab(page, 2, "Zeta"), { x: 600, y: -30 });
    await caption(page).filter({ hasText: "Release to open in a new window" }).waitFor();
    await page.mouse.up();
    await pane(page, 2).getByRole("status").filter({ hasText: "Opening note window…" }).waitFor({ state: "attached" });
    await expect(calls(page)).resolves.toEqual(["detach note:zeta"]);
    await expect(layout(page).then((l) => l[1])).resolves.toEqual({ ids: ids("epsilon"), active: "note:epsilon" });
  });

  it("moves and maximises the window from the empty part of the top-edge bar only, which a full row keeps, and says so when the host cannot", async () => {
    const page = await open();
    const empty = (n: number) => pane(page, n).locator(".workspace-tabs .filler");
    // Pane 1 is not the window's top edge while pane 2 stands right of it.
    const side = await at(pane(page, 1).locator(".workspace-tabs"), 0.003, 0.5);
    await page.mouse.click(side.x, side.y);
    await tab(page, 2, "Zeta").click();
    await empty(2).click();
    await empty(2).dblclick();
    await expect(calls(page)).resolves.toEqual(["window drag", "window drag", "window toggle-maximize"]);

    // However many tabs the row holds, part of it stays empty to hold the window by.
    const many = Array.from({ length: 20 }, (_, i) => `note:n${i}`);
    await load(page, [{ ids: ids("alpha"), active: "note:alpha" }, { ids: many, active: many[0]! }]);
    await pane(page, 2).locator(".note-tab").nth(19).waitFor();
    await page.evaluate(() => (window as unknown as Doored).__TABS__.failWindow(true));
    await empty(2).click();
    await page.getByText("Window control unavailable. Use the desktop window menu.").waitFor();
  });

  it.each(["light", "dark"])("has no serious accessibility findings in the %s theme, details open or not", async (theme) => {
    const page = await open(`${PAGE}?theme=${theme}`);
    await tab(page, 1, "Alpha").hover();
    await expect(seriousFindings(page)).resolves.toEqual([]);
    await pane(page, 2).getByRole("button", { name: "Show right sidebar" }).click();
    await pane(page, 1).getByRole("button", { name: "Hide right sidebar", expanded: true }).waitFor();
    await expect(seriousFindings(page)).resolves.toEqual([]);
  });
});
