import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { PagePart, WorkspaceKeysDoor, WorkspaceKeysWindow } from "../../../tests/harness/pages/workspace-keys/door";

const PAGE = "/__pages__/workspace-keys/";
const DIALOG = 'div[role="dialog"][aria-modal="true"]';

const TAB = 'section[data-tab-pane="1"] [role="tab"][aria-selected="true"]';
const BODY = '[aria-label="Body"]';
const TITLE = 'input[aria-label="Title"]';
const DRAWING = "canvas[data-own-history]";
const RAIL = '[data-app-rail] button[aria-label="Settings"]';

function door(page: Page, name: keyof WorkspaceKeysDoor, ...args: unknown[]): Promise<unknown> {
  return page.evaluate(
    ([called, rest]) => {
      const d = (window as unknown as WorkspaceKeysWindow).__WORKSPACE_KEYS__ as unknown as Record<string, (...a: unknown[]) => unknown>;
      return d[called]!(...rest);
    },
    [name, args] as const,
  );
}

const log = (page: Page) => door(page, "log") as Promise<string[]>;
const focused = (page: Page) => door(page, "focused") as Promise<string>;

/** The log of one press, cleared before it. */
async function press(page: Page, key: string): Promise<string[]> {
  await door(page, "clearLog");
  await page.keyboard.press(key);
  return log(page);
}

/** Where focus is after each press. */
async function walk(page: Page, key: string, times: number): Promise<string[]> {
  const seen: string[] = [];
  for (let i = 0; i < times; i++) {
    await page.keyboard.press(key);
    seen.push(await focused(page));
  }
  return seen;
}

describe("workspace keys", () => {
  const browser = useBrowser();

  it("runs the action of each workspace key and stops the press", async () => {
    const page = await browser.open(PAGE);
    await page.focus(TAB);
    const table: [string, string][] = [
      ["Control+t", "new-tab"],
      ["Control+w", "close-tab"],
      ["Control+Tab", "next-tab"],
      ["Control+Shift+Tab", "previous-tab"],
      ["Control+Shift+Backslash", "split"],
      ["Control+n", "new-note"],
      ["Control+Shift+N", "new-note"],
      ["Control+Comma", "settings"],
      ["Control+Alt+Backslash", "details"],
      ["Control+Alt+a", "all-notes"],
      ["Control+y", "redo"],
      ["Control+b", "through:mod+b"],
    ];
    const seen: [string, string][] = [];
    for (const [key] of table) seen.push([key, (await press(page, key)).join(" ")]);
    expect(seen).toEqual(table);
  });

  it("takes F2, undo and redo only where they belong", async () => {
    const page = await browser.open(PAGE);
    // Where focus is → what F2, Ctrl+Z and Ctrl+Shift+Z do.
    const table: [string, string, string[]][] = [
      ["tab in a pane", TAB, ["rename", "undo", "redo"]],
      ["body editor", BODY, ["rename", "through:mod+z", "through:mod+shift+z"]],
      ["title field", TITLE, ["through:f2", "through:mod+z", "through:mod+shift+z"]],
      ["drawing keeping its own history", DRAWING, ["rename", "through:mod+z", "through:mod+shift+z"]],
      ["outside the panes", RAIL, ["through:f2", "undo", "redo"]],
    ];
    const seen: [string, string, string[]][] = [];
    for (const [where, selector] of table) {
      await page.focus(selector);
      const results: string[] = [];
      for (const key of ["F2", "Control+z", "Control+Shift+Z"]) results.push((await press(page, key)).join(" "));
      seen.push([where, selector, results]);
    }
    expect(seen).toEqual(table);
  });

  it("swallows keys while a menu is open, and lets through a key whose action does not apply or while the app is inert", async () => {
    const page = await browser.open(PAGE);
    await page.focus(TAB);
    await door(page, "openMenu");
    await page.waitForSelector('[role="menu"]');
    for (const key of ["Control+t", "F1", "F6", "Control+1"]) expect(await press(page, key), key).toEqual([]);
    expect(await page.locator(DIALOG).count()).toBe(0);

    await page.keyboard.press("Escape");
    await page.waitForSelector('[role="menu"]', { state: "detached" });
    expect(await press(page, "Control+t")).toEqual(["new-tab"]);

    await door(page, "refuse", "close-tab");
    expect(await press(page, "Control+w")).toEqual(["close-tab", "through:mod+w"]);

    await door(page, "inert", true);
    expect(await press(page, "Control+t")).toEqual(["through:mod+t"]);
  });

  it("focuses a pane's reading surface on Ctrl+1 to 3, passing the key for a pane that is not there", async () => {
    const page = await browser.open(PAGE);
    await page.focus(RAIL);
    expect(await press(page, "Control+2")).toEqual([]);
    expect(await focused(page)).toBe("surface-2:Vault");
    expect(await press(page, "Control+1")).toEqual([]);
    expect(await focused(page)).toBe("surface-1:Body");
    expect(await press(page, "Control+3")).toEqual(["through:mod+3"]);
    expect(await focused(page)).toBe("surface-1:Body");

    await door(page, "show", "pane-3", true);
    expect(await press(page, "Control+3")).toEqual([]);
    expect(await focused(page)).toBe("surface-3:Body. Edit");
  });

  it("walks the regions with F6 and Shift+F6, going round and entering each at its preferred element", async () => {
    const page = await browser.open(PAGE);
    // From outside every region F6 starts at the first.
    expect(await walk(page, "F6", 8)).toEqual([
      "rail:Settings",
      "folders:Find a folder",
      "tabs-1:Beta",
      "surface-1:Body",
      "tabs-2:Gamma",
      "surface-2:Vault",
      "details:Outline",
      "rail:Settings",
    ]);
    expect(await walk(page, "Shift+F6", 2)).toEqual(["details:Outline", "surface-2:Vault"]);

    // F6 from inside a region moves on from that region, not from the element.
    await page.focus(TITLE);
    expect(await walk(page, "F6", 1)).toEqual(["tabs-2:Gamma"]);
  });

  it("skips hidden and inert regions and includes a third pane and settings", async () => {
    const page = await browser.open(PAGE);
    const changes: [PagePart, boolean][] = [
      ["details", false],
      ["pane-3", true],
      ["settings", true],
    ];
    for (const [part, shown] of changes) await door(page, "show", part, shown);
    await door(page, "inert", true, "folders");
    await page.focus(RAIL);
    expect(await walk(page, "F6", 8)).toEqual([
      "tabs-1:Beta",
      "surface-1:Body",
      "tabs-2:Gamma",
      "surface-2:Vault",
      "tabs-3:Delta",
      "surface-3:Body. Edit",
      "settings:Device name",
      "rail:Settings",
    ]);
  });

  it("opens the keyboard-shortcut dialog on F1 from a text field, once", async () => {
    const page = await browser.open(PAGE);
    await page.focus(TITLE);
    expect(await press(page, "F1")).toEqual([]);
    await page.waitForSelector(DIALOG);
    const dialog = page.locator(DIALOG);
    expect((await dialog.locator("h3").allTextContents()).slice(0, 4)).toEqual(["Workspace", "Tabs & panes", "Navigation", "Editing"]);
    expect(await dialog.locator('.entry:has-text("Toggle split view") kbd').textContent()).toBe("Ctrl + Shift + \\");
    expect(await dialog.locator('.entry:has-text("New note in the active pane") kbd').textContent()).toBe("Ctrl + N / Ctrl + Shift + N");
    await page.waitForFunction((selector) => document.querySelector(selector)?.contains(document.activeElement), DIALOG);
    expect(await press(page, "F1")).toEqual([]);
    expect(await dialog.count()).toBe(1);
  });

  it("leaves settings on Escape only when nothing else is open", async () => {
    const page = await browser.open(PAGE);
    await door(page, "show", "settings", true);
    await page.focus('input[aria-label="Device name"]');
    await door(page, "openMenu");
    await page.waitForSelector('[role="menu"]');
    expect(await press(page, "Escape")).toEqual([]);
    await page.waitForSelector('[role="menu"]', { state: "detached" });
    expect(await page.locator("main.settings-page").count()).toBe(1);

    expect(await press(page, "Escape")).toEqual(["leave-settings"]);
    expect(await page.locator("main.settings-page").count()).toBe(0);
  });

  it("has no serious accessibility findings", async () => {
    const page = await browser.open(PAGE);
    for (const part of ["pane-3", "settings"] as const) await door(page, "show", part, true);
    expect(await seriousFindings(page)).toEqual([]);
  });
});
