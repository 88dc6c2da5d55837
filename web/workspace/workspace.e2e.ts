import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../tests/harness/axe";
import { useBrowser } from "../../tests/harness/browser";
import { FAILING_WRITE, settled, turnProtectionOn, unlock, workspace } from "../../tests/harness/gate-pages";

const pane = (page: Page, n = 1) => page.locator(`section[data-tab-pane="${n}"]`);
const content = (page: Page, n = 1) => pane(page, n).locator(".cm-content");
const title = (page: Page, n = 1) => pane(page, n).getByRole("textbox", { name: "Title" });
const tabNames = (page: Page, n = 1) => pane(page, n).locator(".note-tab").evaluateAll((tabs) => tabs.map((tab) => tab.getAttribute("aria-label")));
const selectedTab = (page: Page, n = 1) => pane(page, n).locator(".note-tab.selected").getAttribute("aria-label");
const paneCount = (page: Page) => page.locator("section[data-tab-pane]").count();
const hash = (page: Page) => page.evaluate(() => location.hash);
const liveText = (page: Page) => page.locator("[data-live-region]").innerText();
const tabButton = (page: Page, tab: string, kind: "pin" | "close") => pane(page).locator(`.note-tab[aria-label="${tab}"] [data-tab-button="${kind}"]`);

/** Presses a tab's own pin or close button, which shows while the pointer is over the tab. */
async function pressTabButton(page: Page, tab: string, kind: "pin" | "close"): Promise<void> {
  await pane(page).locator(`.note-tab[aria-label="${tab}"]`).hover();
  await tabButton(page, tab, kind).click();
}

/** Mod-n, then waits for the new note's title. */
async function newNote(page: Page, expected: string): Promise<void> {
  await page.keyboard.press("Control+n");
  await expect.poll(() => title(page).inputValue()).toBe(expected);
  await expect.poll(() => page.evaluate(() => document.activeElement?.closest(".inline-editor") != null)).toBe(true);
}

/** The workspace with `count` new notes, "Untitled" first, each in its own tab. */
async function withNotes(page: Page, count: number): Promise<Page> {
  await workspace(page);
  for (let n = 1; n <= count; n++) await newNote(page, n === 1 ? "Untitled" : `Untitled ${n}`);
  return page;
}

async function renameTo(page: Page, name: string, n = 1): Promise<void> {
  await title(page, n).click();
  await title(page, n).fill(name);
  await title(page, n).press("Enter");
  await expect.poll(() => pane(page, n).getByRole("article").getAttribute("aria-label")).toBe(name);
}

describe("the notes workspace", () => {
  const browser = useBrowser();

  it("starts a note from the library, keeps its text and title through lock and unlock", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("heading", { name: "No notes yet" }).waitFor();

    await page.getByRole("main").getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest(".inline-editor") != null)).toBe(true);
    await page.keyboard.type("Hello world");
    await expect.poll(() => content(page).innerText()).toContain("Hello world");
    expect(await content(page).innerText()).not.toContain("Untitled");
    await page.getByRole("group", { name: "Note status" }).getByText("3 words").waitFor();

    await renameTo(page, "Budget");
    expect(await tabNames(page)).toEqual(["Budget"]);
    expect(await seriousFindings(page)).toEqual([]);

    // Turning protection on locks the window, which first stores what was typed.
    await content(page).click();
    await page.keyboard.press("End");
    await page.keyboard.type(" again");
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await expect.poll(() => title(page).inputValue()).toBe("Budget");
    await expect.poll(() => content(page).innerText()).toContain("Hello world again");
  });

  it("names new notes Untitled, then Untitled 2, each in a tab of its own", async () => {
    const page = await withNotes(await browser.open("/"), 2);
    expect(await tabNames(page)).toEqual(["Untitled", "Untitled 2"]);
    expect(await selectedTab(page)).toBe("Untitled 2");

    await pane(page).locator(".note-tab", { hasText: "Untitled" }).first().click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    expect(await hash(page)).toBe("#/notes/untitled");
  });

  it("follows a wikilink from the context menu and with Ctrl-click, in the same pane", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await newNote(page, "Untitled");
    await page.keyboard.type("back to [[Untitled 2]] ");
    await newNote(page, "Untitled 2");
    await page.keyboard.type("see [[Untitled]] ");

    await page.keyboard.press("Home");
    for (let i = 0; i < 6; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+F10");
    await page.getByRole("menuitem", { name: "Open linked note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await expect.poll(() => content(page).innerText()).toContain("back to Untitled 2");

    await content(page).locator(".cm-note-wikilink", { hasText: "Untitled 2" }).click({ modifiers: ["Control"] });
    await expect.poll(() => title(page).inputValue()).toBe("Untitled 2");
    expect(await paneCount(page)).toBe(1);
  });

  it("splits with Mod-Shift-\\ and joins back, the tabs returning to pane 1", async () => {
    const page = await withNotes(await browser.open("/"), 2);

    await page.keyboard.press("Control+Shift+Backslash");
    await expect.poll(() => paneCount(page)).toBe(2);
    expect(await tabNames(page, 1)).toEqual(["Untitled 2"]);
    expect(await tabNames(page, 2)).toEqual(["Untitled"]);
    await expect.poll(() => title(page, 2).inputValue()).toBe("Untitled");
    expect(await page.locator(".note-area").getAttribute("class")).toContain("split");
    expect(await seriousFindings(page)).toEqual([]);

    await page.keyboard.press("Control+Shift+Backslash");
    await expect.poll(() => paneCount(page)).toBe(1);
    expect(await tabNames(page, 1)).toEqual(["Untitled", "Untitled 2"]);
    expect(await selectedTab(page)).toBe("Untitled 2");
  });

  it("drags a tab to a pane's edge for a new pane, and onto another pane to join it", async () => {
    const page = await withNotes(await browser.open("/"), 2);

    const drag = async (from: string, to: { x: number; y: number }) => {
      const box = (await pane(page).locator(".note-tab", { hasText: from }).first().boundingBox())!;
      await page.mouse.move(box.x + 20, box.y + box.height / 2);
      await page.mouse.down();
      await page.mouse.move(box.x + 40, box.y + box.height / 2 + 20, { steps: 4 });
      await page.mouse.move(to.x, to.y, { steps: 8 });
      await page.mouse.up();
    };

    // The right edge of pane 1 splits a new pane off after it.
    const area = (await pane(page).boundingBox())!;
    await drag("Untitled 2", { x: area.x + area.width - 20, y: area.y + area.height / 2 });
    await expect.poll(() => paneCount(page)).toBe(2);
    expect(await tabNames(page, 2)).toEqual(["Untitled 2"]);
    expect(await tabNames(page, 1)).toEqual(["Untitled"]);

    // Dropping into pane 2 moves the tab there; pane 1, left empty, goes and pane 2 takes its place.
    const second = (await pane(page, 2).boundingBox())!;
    await drag("Untitled", { x: second.x + second.width / 2, y: second.y + second.height / 2 });
    await expect.poll(() => paneCount(page)).toBe(1);
    expect(await tabNames(page, 1)).toEqual(["Untitled 2", "Untitled"]);
    expect(await selectedTab(page)).toBe("Untitled");
  });

  it("refuses to close a pinned tab with Mod-w, and brings pinned tabs back after a reload", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await newNote(page, "Untitled");
    await pressTabButton(page, "Untitled", "pin");
    await newNote(page, "Untitled 2");
    await pressTabButton(page, "Untitled 2", "pin");
    await newNote(page, "Untitled 3");
    expect(await tabButton(page, "Untitled 2", "close").count()).toBe(0);

    await pane(page).locator(".note-tab", { hasText: "Untitled 2" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled 2");
    await page.keyboard.press("Control+w");
    await expect.poll(() => liveText(page)).toBe("Unpin this tab before closing it.");
    expect(await tabNames(page)).toEqual(["Untitled", "Untitled 2", "Untitled 3"]);

    await settled(page);
    await page.evaluate(() => (location.hash = "#/notes"));
    await page.reload();
    await workspace(page);
    await expect.poll(() => tabNames(page)).toEqual(["Untitled", "Untitled 2"]);
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    expect(await hash(page)).toBe("#/notes/untitled");
  });

  it("shows the All notes library after pane 1's last tab closes, with archived notes to restore", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await newNote(page, "Untitled");
    await pressTabButton(page, "Untitled", "close");
    await expect.poll(() => hash(page)).toBe("#/notes?library=all");
    await page.getByRole("heading", { name: "All notes" }).waitFor();
    expect(await tabNames(page)).toEqual([]);

    await page.getByRole("main").getByRole("link", { name: "Untitled" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await pane(page).getByRole("button", { name: "Note actions" }).click();
    await page.getByRole("menuitem", { name: "Archive note" }).click();
    await expect.poll(() => hash(page)).toBe("#/notes?library=all");
    await page.getByRole("button", { name: "Restore" }).click();
    await page.getByRole("main").getByRole("link", { name: "Untitled" }).waitFor();
  });

  it("keeps a tab open when its text cannot be stored, with the message on the alert line", async () => {
    const page = await browser.open("/", [FAILING_WRITE]);
    await workspace(page);
    await newNote(page, "Untitled");
    await page.evaluate(() => ((window as unknown as { failNextWrite: boolean }).failNextWrite = true));
    await page.keyboard.type("kept text");
    await page.keyboard.press("Control+w");
    await page.locator(".workspace-error[role=alert]").waitFor();
    expect(await tabNames(page)).toEqual(["Untitled"]);
    expect(await content(page).innerText()).toContain("kept text");
  });

  it("blocks Mod-w while another window's text stands against this tab's draft", async () => {
    const one = await browser.open("/", [FAILING_WRITE]);
    await workspace(one);
    await newNote(one, "Untitled");
    await one.keyboard.type("first");
    await one.keyboard.press("Control+w");
    await expect.poll(() => hash(one)).toBe("#/notes?library=all");
    const two = await browser.another("/#/notes/untitled");
    await expect.poll(() => content(two).innerText()).toContain("first");

    // This window's draft stays unsent: its write fails once.
    await one.getByRole("main").getByRole("link", { name: "Untitled" }).click();
    await one.evaluate(() => ((window as unknown as { failNextWrite: boolean }).failNextWrite = true));
    await content(one).click();
    await one.keyboard.press("End");
    await one.keyboard.type(" from one");
    await one.getByRole("alert").filter({ hasText: "Not saved. Your text is still here." }).waitFor();

    // The other window stores its own text over the same base and closes its tab.
    await content(two).click();
    await two.keyboard.press("End");
    await two.keyboard.type(" from two");
    await two.keyboard.press("Control+w");
    await expect.poll(() => hash(two)).toBe("#/notes?library=all");

    await one.keyboard.press("Control+w");
    await one.locator(".workspace-error[role=alert]").waitFor();
    expect(await tabNames(one)).toEqual(["Untitled"]);
    expect(await content(one).innerText()).toContain("first from one");
  });

  it("undoes typing with Mod-z in the editor and keeps an earlier rename", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await newNote(page, "Untitled");
    await renameTo(page, "Plan");
    await content(page).click();
    await page.keyboard.press("End");
    await page.keyboard.type("abc");
    await expect.poll(() => content(page).innerText()).toContain("abc");
    await page.keyboard.press("Control+z");
    await expect.poll(() => content(page).innerText()).not.toContain("abc");
    await settled(page);
    expect(await title(page).inputValue()).toBe("Plan");
  });

  it("moves focus through the app's regions with F6 and back with Shift+F6", async () => {
    const page = await withNotes(await browser.open("/"), 2);
    await page.keyboard.press("Control+Shift+Backslash");
    await expect.poll(() => paneCount(page)).toBe(2);

    const region = () =>
      page.evaluate(() => {
        const focused = document.activeElement;
        const pane = focused?.closest("section[data-tab-pane]")?.getAttribute("data-tab-pane");
        if (pane) return `${pane}:${focused?.closest(".workspace-tabs") ? "tabs" : "surface"}`;
        return focused?.closest("aside")?.getAttribute("aria-label") ?? focused?.tagName ?? "none";
      });
    const order: string[] = [];
    for (let i = 0; i < 6; i++) {
      await page.keyboard.press("F6");
      order.push(await region());
    }
    expect(order).toEqual(["Application", "Notes folders", "1:tabs", "1:surface", "2:tabs", "2:surface"]);
    await page.keyboard.press("Shift+F6");
    expect(await region()).toBe("2:tabs");
  });
});
