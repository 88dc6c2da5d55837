import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { workspace } from "../../../tests/harness/gate-pages";

const aside = (page: Page) => page.locator("aside#notes-folders");
const tools = (page: Page) => page.locator("[data-app-rail]").getByRole("navigation", { name: "Application tools" });
const sidebarButton = (page: Page) => tools(page).locator("button:not([data-rail-id])");
const filesTool = (page: Page) => tools(page).locator('[data-rail-id="files"]');
const tree = (page: Page) => page.getByRole("tree", { name: "Folders" });
const pane1 = (page: Page) => page.locator('section[data-tab-pane="1"]');
const hash = (page: Page) => page.evaluate(() => location.hash);
const focusInTree = (page: Page) => page.evaluate(() => document.activeElement?.closest("[role=tree]") != null);

/** The sidebar button's label and aria-expanded, once the aside agrees with `shown`. */
async function sidebarIs(page: Page, shown: boolean): Promise<{ label: string | null; expanded: string | null }> {
  await aside(page).waitFor({ state: shown ? "visible" : "detached" });
  return { label: await sidebarButton(page).getAttribute("aria-label"), expanded: await sidebarButton(page).getAttribute("aria-expanded") };
}

const SHOWN = { label: "Hide sidebar", expanded: "true" };
const HIDDEN = { label: "Show sidebar", expanded: "false" };

/** Names a new folder from the Files header; the workspace then shows its page. */
async function newFolderInFiles(page: Page, name: string): Promise<void> {
  await page.getByRole("button", { name: "New folder in Files" }).click();
  const field = tree(page).getByRole("textbox", { name: "Folder name" });
  await field.fill(name);
  await field.press("Enter");
  await page.getByRole("region", { name: `${name} folder` }).waitFor();
}

/** Names a new folder from a folder page's own actions, then opens it. */
async function newFolderHere(page: Page, parent: string, name: string): Promise<void> {
  await page.getByRole("button", { name: "New folder in Folder contents" }).click();
  const field = page.getByRole("region", { name: `${parent} folder` }).getByRole("textbox", { name: "Folder name" });
  await field.fill(name);
  await field.press("Enter");
  await page.getByRole("list", { name: `${parent} contents` }).getByRole("link", { name: new RegExp(`^${name} `) }).click();
  await page.getByRole("region", { name: `${name} folder` }).waitFor();
}

async function paneMenu(page: Page, item: string): Promise<void> {
  await pane1(page).getByRole("button", { name: "First pane actions" }).click();
  await page.getByRole("menuitem", { name: item }).click();
}

/** Settings open only once every pending write is stored, so a reload after this keeps them. */
async function storeAndReload(page: Page): Promise<void> {
  await tools(page).getByRole("button", { name: "Settings" }).click();
  await page.getByRole("switch", { name: "Password protection" }).waitFor();
  await page.reload();
  await workspace(page);
}

describe("the notes sidebar in the app", () => {
  const browser = useBrowser();

  it("shows on notes pages only, and hides and shows by Mod-\\, the sidebar button, Show files and the splitter's Enter", async () => {
    const page = await browser.open("/");
    await workspace(page);
    expect(await sidebarIs(page, true)).toEqual(SHOWN);
    expect(await aside(page).getAttribute("aria-label")).toBe("Notes folders");
    expect(await filesTool(page).getAttribute("aria-pressed")).toBe("true");

    await page.keyboard.press("Control+Backslash");
    expect(await sidebarIs(page, false)).toEqual(HIDDEN);
    expect(await filesTool(page).getAttribute("aria-pressed")).toBe("false");
    await page.keyboard.press("Control+Backslash");
    expect(await sidebarIs(page, true)).toEqual(SHOWN);

    await sidebarButton(page).click();
    expect(await sidebarIs(page, false)).toEqual(HIDDEN);
    await sidebarButton(page).click();
    expect(await sidebarIs(page, true)).toEqual(SHOWN);

    await filesTool(page).click();
    expect(await sidebarIs(page, false)).toEqual(HIDDEN);
    await filesTool(page).click();
    expect(await sidebarIs(page, true)).toEqual(SHOWN);
    expect(await filesTool(page).getAttribute("aria-expanded")).toBe("true");

    await page.getByRole("separator", { name: "Folder sidebar width" }).focus();
    await page.keyboard.press("Enter");
    expect(await sidebarIs(page, false)).toEqual(HIDDEN);
    await page.keyboard.press("Control+Backslash");
    expect(await sidebarIs(page, true)).toEqual(SHOWN);

    // Settings keep the sidebar in place but out of reach.
    await tools(page).getByRole("button", { name: "Settings" }).click();
    await page.getByRole("switch", { name: "Password protection" }).waitFor();
    await expect.poll(() => aside(page).getAttribute("inert")).toBe("");
    expect(await aside(page).getAttribute("aria-hidden")).toBe("true");
    await page.keyboard.press("Escape");
    await expect.poll(() => aside(page).getAttribute("inert")).toBeNull();

    await page.evaluate(() => (location.hash = "#/todos"));
    await aside(page).waitFor({ state: "detached" });
    // Showing Files from another page goes back to the notes.
    await filesTool(page).click();
    await aside(page).waitFor();
    expect(await hash(page)).toBe("#/notes");
  });

  it("enters focus mode by key or the pane menu, keeps it over a reload, and leaves it by the sidebar button", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await aside(page).waitFor();

    await page.keyboard.press("Control+Alt+Shift+KeyF");
    expect(await sidebarIs(page, false)).toEqual({ label: "Exit focus mode", expanded: "false" });
    await page.keyboard.press("Control+Alt+Shift+KeyF");
    expect(await sidebarIs(page, true)).toEqual(SHOWN);

    await paneMenu(page, "Enter focus mode");
    expect(await sidebarIs(page, false)).toEqual({ label: "Exit focus mode", expanded: "false" });
    await storeAndReload(page);
    expect(await sidebarIs(page, false)).toEqual({ label: "Exit focus mode", expanded: "false" });

    await sidebarButton(page).click();
    expect(await sidebarIs(page, true)).toEqual(SHOWN);
    await pane1(page).getByRole("button", { name: "First pane actions" }).click();
    await page.getByRole("menuitem", { name: "Enter focus mode" }).waitFor();
  });

  it("shows Files and focuses the tree on Mod-Shift-e", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.keyboard.press("Control+Backslash");
    await aside(page).waitFor({ state: "detached" });

    await page.keyboard.press("Control+Shift+KeyE");
    await aside(page).waitFor();
    await expect.poll(() => focusInTree(page)).toBe(true);
  });

  it("goes up the folders with pane 1's Back, reveals the note in the tree, and passes axe light and dark", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await newFolderInFiles(page, "Projects");
    const projects = await hash(page);
    await newFolderHere(page, "Projects", "Garden");
    const garden = await hash(page);
    expect(garden).not.toBe(projects);
    await page.getByRole("button", { name: "New note in Folder contents" }).click();
    await expect.poll(() => pane1(page).getByRole("textbox", { name: "Title" }).inputValue()).toBe("Untitled");
    const note = await hash(page);

    const back = pane1(page).getByRole("button", { name: "Back", exact: true });
    await back.click();
    await expect.poll(() => hash(page)).toBe(garden);
    await back.click();
    await expect.poll(() => hash(page)).toBe(projects);

    // With every folder closed, revealing opens the way down to the note and makes it the keyboard row.
    await page.evaluate((h) => (location.hash = h), note);
    await page.getByRole("button", { name: "Collapse folders" }).click();
    await expect.poll(() => tree(page).locator('[data-folder][aria-expanded="true"]').count()).toBe(1);
    await pane1(page).getByRole("button", { name: "Note actions" }).click();
    await page.getByRole("menuitem", { name: "Reveal in file tree" }).click();
    const active = tree(page).locator("[role=treeitem][data-active]");
    await expect.poll(() => active.getByRole("link").getAttribute("href")).toBe(note);
    await expect.poll(() => focusInTree(page)).toBe(true);

    for (const theme of ["light", "dark"] as const) {
      const now = await page.evaluate(() => document.documentElement.getAttribute("data-theme"));
      if (now !== theme) {
        await tools(page).getByRole("button", { name: "Switch colour theme" }).click();
        await expect.poll(() => page.evaluate(() => document.documentElement.getAttribute("data-theme"))).toBe(theme);
      }
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });
});
