import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { FilesWindow } from "../../../tests/harness/pages/files/door";

// The Files view over Vault › Ideas › Garden, Vault › Work and the notes Budget and Letter in
// Vault, on #/notes with nothing current: Vault is open, Ideas and Work are closed.
const PAGE = "/__pages__/files/";

const tree = (page: Page) => page.getByRole("tree", { name: "Folders" });
const row = (page: Page, id: string) => tree(page).locator(`[data-tree-id="${id}"]`);
const dock = (page: Page) => page.getByRole("toolbar", { name: "Selected sidebar actions" });
const selected = (page: Page) => page.evaluate(() => (window as unknown as FilesWindow).__FILES__.selected());
const drawnIds = (page: Page) => tree(page).locator("[role=treeitem]").evaluateAll((rows) => rows.map((r) => r.getAttribute("data-tree-id")));

describe("Files view", () => {
  const browser = useBrowser();

  async function open(query = ""): Promise<Page> {
    const page = await browser.open(`${PAGE}${query}`);
    await page.waitForFunction(() => "__FILES__" in window);
    await row(page, "folder:notes-inbox").waitFor();
    return page;
  }

  it("draws folders with counts and notes with their date lines, and passes axe in both themes", async () => {
    const page = await open();
    expect(await drawnIds(page)).toEqual(["folder:notes-inbox", "folder:ideas", "folder:work", "item:budget", "item:letter"]);
    const vault = row(page, "folder:notes-inbox");
    expect(await vault.getAttribute("aria-expanded")).toBe("true");
    expect(await vault.getAttribute("data-tree-fixed")).toBe("");
    expect(await vault.locator(".count").textContent()).toBe("5");
    expect(await row(page, "folder:ideas").getAttribute("aria-level")).toBe("2");
    expect(await row(page, "item:budget").locator(".date").textContent()).toBe("12 Mar · 11:00");
    expect(await row(page, "item:letter").locator(".date").textContent()).toBe("3 Nov 2025 · 16:45");
    expect(await row(page, "item:letter").getByRole("link").getAttribute("href")).toMatch(/^#\/notes\//);

    await row(page, "item:budget").getByRole("link").click({ modifiers: ["ControlOrMeta"] });
    await dock(page).getByRole("status").filter({ hasText: "1 selected" }).waitFor();
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((t) => (window as unknown as FilesWindow).__FILES__.theme(t), theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });

  it("creates a folder inline and opens its page; a rename to a sibling's name stays open with the error", async () => {
    const page = await open();
    await page.getByRole("button", { name: "New folder in Files" }).click();
    const field = tree(page).getByRole("textbox", { name: "Folder name" });
    await field.waitFor();
    expect(await field.evaluate((el) => el === document.activeElement)).toBe(true);
    await field.fill("Recipes");
    await field.press("Enter");
    const made = tree(page).locator("[data-folder].cur");
    await made.getByRole("button", { name: "Recipes", exact: true }).waitFor();
    expect(await field.count()).toBe(0);
    const id = await made.getAttribute("data-tree-id");
    expect(await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.hash())).toBe(`#/notes/f/${id!.slice("folder:".length)}`);

    await row(page, "folder:work").getByRole("button", { name: "Work", exact: true }).dblclick();
    const rename = tree(page).getByRole("textbox", { name: "Folder name" });
    expect(await rename.inputValue()).toBe("Work");
    await rename.fill("Ideas");
    await rename.press("Enter");
    const alert = row(page, "folder:work").getByRole("alert");
    await alert.waitFor();
    expect(await alert.textContent()).toContain("A folder called Ideas exists here.");
    expect(await rename.isVisible()).toBe(true);
    expect(await row(page, "folder:work").getAttribute("class")).toContain("error");

    // Escape cancels the name, and only that, and gives the tree its keys back.
    await rename.press("Escape");
    await row(page, "folder:work").getByRole("button", { name: "Work", exact: true }).waitFor();
    expect(await tree(page).evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.title("folder:work"))).toBe("Work");
  });

  it("refuses Alt+↓ outside custom order with a toast", async () => {
    const page = await open();
    await page.getByRole("button", { name: "Sort Files" }).click();
    await page.getByRole("menu", { name: "Sort Files" }).getByRole("menuitemcheckbox", { name: /Last edited/ }).click();
    await page.locator('[role=tree][data-tree-sort="updated"]').waitFor();
    await tree(page).focus();
    await page.keyboard.press("End");
    expect(await row(page, "item:letter").getAttribute("data-active")).toBe("");
    await page.keyboard.press("Alt+ArrowDown");
    await page.getByRole("status").filter({ hasText: "Choose Custom order to rearrange rows." }).waitFor();
  });

  it("expands every folder, then collapses them all but Vault", async () => {
    const page = await open();
    await page.getByRole("button", { name: "Expand folders" }).click();
    await row(page, "item:garden-plan").waitFor();
    await page.getByRole("button", { name: "Collapse folders" }).click();
    await page.getByRole("button", { name: "Expand folders" }).waitFor();
    expect(await drawnIds(page)).toEqual(["folder:notes-inbox", "folder:ideas", "folder:work", "item:budget", "item:letter"]);
    expect(await row(page, "folder:ideas").getAttribute("aria-expanded")).toBe("false");
    const trees = (await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.pref("trees"))) as Record<string, boolean>;
    expect(trees).toMatchObject({ "notes.folder:notes-inbox": true, "notes.folder:ideas": false, "notes.folder:garden": false, "notes.folder:work": false });
  });

  it("extends the selection with Shift+↓ and takes every row but Vault with Ctrl+A", async () => {
    const page = await open();
    await tree(page).focus();
    expect(await row(page, "folder:notes-inbox").getAttribute("data-active")).toBe("");
    for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Shift+ArrowDown");
    await dock(page).getByRole("status").filter({ hasText: "2 selected" }).waitFor();
    expect(await selected(page)).toEqual(["item:budget", "item:letter"]);
    expect(await row(page, "item:budget").getByRole("checkbox", { name: "Select Budget" }).isChecked()).toBe(true);

    await page.keyboard.press("ControlOrMeta+a");
    await dock(page).getByRole("status").filter({ hasText: "4 selected" }).waitFor();
    expect(await selected(page)).toEqual(["folder:ideas", "folder:work", "item:budget", "item:letter"]);
    expect(await dock(page).getByRole("button", { name: "Archive selected notes" }).isDisabled()).toBe(true);

    await page.keyboard.press("Escape");
    await dock(page).waitFor({ state: "detached" });
    expect(await selected(page)).toEqual([]);
  });

  it("deletes two notes and a folder after asking, and Ctrl+Z brings them back", async () => {
    const page = await open();
    for (const [id, name] of [["item:budget", "Budget"], ["item:letter", "Letter"]] as const) {
      await row(page, id).getByRole("link", { name: new RegExp(name) }).click({ modifiers: ["ControlOrMeta"] });
    }
    await row(page, "folder:work").getByRole("button", { name: "Work", exact: true }).click({ modifiers: ["ControlOrMeta"] });
    await dock(page).getByRole("status").filter({ hasText: "3 selected" }).waitFor();

    await dock(page).getByRole("button", { name: "Delete selected items" }).click();
    const dialog = page.getByRole("alertdialog", { name: "Delete 3 selected items?" });
    await dialog.waitFor();
    expect(await dialog.textContent()).toContain("Unselected notes and subfolders inside deleted folders are kept in their parent folder.");
    await dialog.getByRole("button", { name: "Delete selected" }).click();
    await row(page, "item:budget").waitFor({ state: "detached" });
    await dock(page).waitFor({ state: "detached" });
    expect(await drawnIds(page)).toEqual(["folder:notes-inbox", "folder:ideas", "item:standup"]);
    expect(await tree(page).evaluate((el) => el === document.activeElement)).toBe(true);

    await page.keyboard.press("ControlOrMeta+z");
    await row(page, "item:budget").waitFor();
    expect(await drawnIds(page)).toEqual(expect.arrayContaining(["folder:work", "item:budget", "item:letter"]));
    expect(await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.parentOf("item:standup"))).toBe("folder:work");
  });

  it("drops rows that leave the tree from the selection, and runs no action the selection refuses", async () => {
    const page = await open();
    await row(page, "item:budget").getByRole("link", { name: /Budget/ }).click({ modifiers: ["ControlOrMeta"] });
    // The note goes away in another window before the action runs.
    await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.run("page.archive", { id: "item:budget" }));
    await row(page, "item:budget").waitFor({ state: "detached" });
    await dock(page).waitFor({ state: "detached" });
    await row(page, "item:letter").getByRole("link", { name: /Letter/ }).click({ modifiers: ["ControlOrMeta"] });
    await row(page, "folder:ideas").getByRole("button", { name: "Ideas", exact: true }).click({ modifiers: ["ControlOrMeta"] });
    const archive = dock(page).getByRole("button", { name: "Archive selected notes" });
    expect(await archive.getAttribute("aria-disabled")).toBe("true");
    await archive.click({ force: true });
    expect(await selected(page)).toEqual(["folder:ideas", "item:letter"]);
    expect(await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.parentOf("item:letter"))).toBe("folder:notes-inbox");
    expect(await page.getByRole("alertdialog").count()).toBe(0);
  });
});

describe("Files view on a long tree", () => {
  const browser = useBrowser();

  it("draws only the rows in view and keeps the keyboard row reachable at the far end", async () => {
    const page = await browser.open(`${PAGE}?bench`);
    await page.waitForFunction(() => "__FILES__" in window, undefined, { timeout: 60_000 });
    await tree(page).waitFor();
    const { height, drawn } = await page.evaluate(() => (window as unknown as FilesWindow).__FILES__.rowCounts());
    expect(height).toBeGreaterThan(100_000);
    expect(drawn).toBeLessThan(200);
    await tree(page).focus();
    await page.keyboard.press("End");
    const last = tree(page).locator("[data-active]");
    await last.waitFor();
    expect(await last.isVisible()).toBe(true);
    expect(await tree(page).getAttribute("aria-activedescendant")).toBe(await last.getAttribute("id"));
    await page.keyboard.press("Home");
    expect(await row(page, "folder:notes-inbox").getAttribute("data-active")).toBe("");
  });
});
