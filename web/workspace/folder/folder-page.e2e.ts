import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { FolderWindow } from "../../../tests/harness/pages/folder/door";

// Work holds Plans, then Alpha, Beta and Gamma (latest edit first); Linker, in Plans, links to Beta.
const PAGE = "/__pages__/folder/";

const door = (page: Page) => ({
  order: (id: string) => page.evaluate((i) => (window as unknown as FolderWindow).__FOLDER_PAGE__.order(i), id),
  parentOf: (id: string) => page.evaluate((i) => (window as unknown as FolderWindow).__FOLDER_PAGE__.parentOf(i), id),
  title: (id: string) => page.evaluate((i) => (window as unknown as FolderWindow).__FOLDER_PAGE__.title(i), id),
  archived: (id: string) => page.evaluate((i) => (window as unknown as FolderWindow).__FOLDER_PAGE__.archived(i), id),
  hash: () => page.evaluate(() => (window as unknown as FolderWindow).__FOLDER_PAGE__.hash()),
  theme: (name: "light" | "dark") => page.evaluate((n) => (window as unknown as FolderWindow).__FOLDER_PAGE__.theme(n), name),
  filesMenu: (id: string) => page.evaluate((i) => (window as unknown as FolderWindow).__FOLDER_PAGE__.filesMenu(i), id),
});

const contents = (page: Page) => page.getByRole("list", { name: "Work contents" });
const entry = (page: Page, name: string) => contents(page).getByRole("link", { name: new RegExp(`^${name} `) });
const names = (page: Page) => contents(page).locator(".name").allInnerTexts();
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.querySelector(".name")?.textContent ?? null);
const toastText = (page: Page) => page.locator(".toast").allInnerTexts();
const dialog = (page: Page) => page.locator('[role="dialog"], [role="alertdialog"]');

describe("the folder page", () => {
  const browser = useBrowser();

  async function open(folder = "work"): Promise<Page> {
    const page = await browser.open(`${PAGE}#/notes/f/${folder}`);
    await page.locator("section.vault-page").waitFor();
    return page;
  }

  it("lists what the folder holds with counts and dates, and says so when it holds nothing", async () => {
    const page = await open();
    expect(await page.locator("section.vault-page header .meta").innerText()).toBe("3 notes · 1 folder");
    const rows = await contents(page).getByRole("listitem").evaluateAll((items) =>
      items.map((item) => `${item.getAttribute("aria-level")} ${item.querySelector(".name")?.textContent} | ${item.querySelector(".link .meta")?.textContent}`),
    );
    expect(rows).toEqual(["2 Plans | 1 note · 0 folders", "2 Alpha | today", "2 Beta | Thu", "2 Gamma | 1. 3."]);
    expect(await page.locator("section.vault-page .hint").innerText()).toBe("Drag to reorder or move into a folder. Alt+↑/↓ reorders the focused entry.");

    await page.evaluate(() => (location.hash = "#/notes/f/empty"));
    await page.getByText("Nothing here yet. Create a note or folder to get started.").waitFor();
    expect(await page.getByRole("list", { name: "Empty contents" }).getByRole("listitem").count()).toBe(0);
  });

  it("moves focus with the arrows, Home and End, and reorders with Alt+arrows in custom order only", async () => {
    const page = await open();
    await entry(page, "Alpha").focus();
    for (const [key, expected] of [
      ["ArrowDown", "Beta"],
      ["End", "Gamma"],
      ["ArrowDown", "Gamma"],
      ["Home", "Plans"],
      ["ArrowUp", "Plans"],
      ["ArrowDown", "Alpha"],
    ] as const) {
      await page.keyboard.press(key);
      expect(await focusedName(page), key).toBe(expected);
    }

    await page.keyboard.press("Alt+ArrowDown");
    await expect.poll(() => door(page).order("folder:work")).toEqual(["folder:plans", "item:beta", "item:alpha", "item:gamma"]);
    await expect.poll(() => names(page)).toEqual(["Plans", "Beta", "Alpha", "Gamma"]);
    await expect.poll(() => focusedName(page)).toBe("Alpha");

    await page.getByRole("button", { name: "Sort" }).click();
    await page.getByRole("menu", { name: "Sort folder contents" }).getByText("Last edited").click();
    await expect.poll(() => names(page)).toEqual(["Plans", "Alpha", "Beta", "Gamma"]);
    expect(await page.locator("section.vault-page .hint").innerText()).toBe("Choose Custom order to drag and rearrange entries.");
    await entry(page, "Alpha").focus();
    await page.keyboard.press("Alt+ArrowUp");
    await expect.poll(() => toastText(page)).toContainEqual(expect.stringContaining("Choose Custom order to rearrange."));
    expect(await door(page).order("folder:work")).toEqual(["folder:plans", "item:beta", "item:alpha", "item:gamma"]);
  });

  it("makes a note in the folder with c", async () => {
    const page = await open();
    await entry(page, "Alpha").focus();
    await page.keyboard.press("c");
    await expect.poll(() => door(page).hash()).toMatch(/^#\/notes\/(?!f\/)/);
    const made = (await door(page).order("folder:work")).filter((id) => !["folder:plans", "item:alpha", "item:beta", "item:gamma"].includes(id));
    expect(made).toHaveLength(1);
    expect(await door(page).title(made[0]!)).toBe("Untitled");
  });

  it("names a new folder with Shift+C, keeps a refused name in the row with its error, and Escape ends the row", async () => {
    const page = await open();
    await entry(page, "Alpha").focus();
    await page.keyboard.press("Shift+C");
    const field = page.getByRole("textbox", { name: "Folder name" });
    await field.fill("Plans");
    await field.press("Enter");
    await page.getByRole("alert").filter({ hasText: "A folder called Plans exists here." }).waitFor();
    expect(await field.inputValue()).toBe("Plans");

    await field.fill("Ideas");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => names(page)).toEqual(["Ideas", "Plans", "Alpha", "Beta", "Gamma"]);
    await expect.poll(() => focusedName(page)).toBe("Ideas");
    expect(await field.count()).toBe(0);

    await page.keyboard.press("Shift+C");
    await field.fill("Dropped");
    await field.press("Escape");
    await field.waitFor({ state: "detached" });
    expect(await names(page)).toEqual(["Ideas", "Plans", "Alpha", "Beta", "Gamma"]);
  });

  it("renames the folder with e, and Escape in the heading puts the name back", async () => {
    const page = await open();
    await entry(page, "Beta").focus();
    await page.keyboard.press("e");
    const heading = page.getByRole("textbox", { name: "Folder title" });
    await expect.poll(() => heading.evaluate((el) => el === document.activeElement)).toBe(true);
    await heading.fill("Job");
    await heading.press("Enter");
    await expect.poll(() => door(page).title("folder:work")).toBe("Job");
    await page.getByRole("region", { name: "Job folder" }).waitFor();

    await heading.fill("Half typed");
    await heading.press("Escape");
    expect(await heading.inputValue()).toBe("Job");
    expect(await door(page).title("folder:work")).toBe("Job");
  });

  it("asks with the delete plan on Ctrl+Backspace, then leaves for where the contents went", async () => {
    const page = await open();
    await entry(page, "Gamma").focus();
    await page.keyboard.press("Control+Backspace");
    await dialog(page).waitFor();
    expect(await dialog(page).locator("#confirm-title").innerText()).toBe("Delete Work?");
    expect(await dialog(page).innerText()).toContain("Its 3 notes and 1 folder move to Vault.");
    expect(await dialog(page).innerText()).toContain("Nothing is deleted except the folder.");
    await dialog(page).getByRole("button", { name: "Delete folder" }).click();
    await expect.poll(() => door(page).hash()).toBe("#/notes/f/notes-inbox");
    expect(await door(page).title("folder:work")).toBeNull();
    expect(await door(page).parentOf("item:alpha")).toBe("folder:notes-inbox");
  });

  it("renames an entry in its row on this page, with a refusal kept beside the typed name", async () => {
    const page = await open();
    await contents(page).getByRole("button", { name: "Actions for Beta" }).click();
    await page.getByRole("menu", { name: "Actions for Beta" }).getByRole("menuitem", { name: "Rename" }).click();
    const field = page.getByRole("textbox", { name: "Entry name" });
    await field.fill("Alpha");
    await field.press("Enter");
    await page.getByRole("alert").waitFor();
    expect(await field.inputValue()).toBe("Alpha");
    await field.fill("Bravo");
    await field.press("Enter");
    await expect.poll(() => door(page).title("item:beta")).toBe("Bravo");
    await expect.poll(() => focusedName(page)).toBe("Bravo");
  });

  it("asks again in the rename dialog with the error and the typed name", async () => {
    const page = await open();
    await door(page).filesMenu("item:gamma");
    await page.getByRole("menu", { name: "Actions for Gamma" }).getByRole("menuitem", { name: "Rename" }).click();
    const field = dialog(page).getByRole("textbox", { name: "Entry name" });
    expect(await field.inputValue()).toBe("Gamma");
    await field.fill("Alpha");
    await dialog(page).getByRole("button", { name: "Save name" }).click();
    await expect.poll(() => dialog(page).innerText()).toContain("A note called Alpha exists · try ‘Alpha · Work’");
    expect(await field.inputValue()).toBe("Alpha");
    expect(await door(page).title("item:gamma")).toBe("Gamma");

    await field.fill("Delta");
    await dialog(page).getByRole("button", { name: "Save name" }).click();
    await dialog(page).waitFor({ state: "detached" });
    await expect.poll(() => door(page).title("item:gamma")).toBe("Delta");
  });

  it("offers Archive instead when deleting a note that another page links to", async () => {
    const page = await open();
    await contents(page).getByRole("button", { name: "Actions for Beta" }).click();
    await page.getByRole("menu", { name: "Actions for Beta" }).getByRole("menuitem", { name: "Delete note…" }).click();
    await dialog(page).waitFor();
    expect(await dialog(page).locator("#confirm-title").innerText()).toBe("Delete Beta?");
    expect(await dialog(page).innerText()).toContain("1 page links here (Linker); its link turns into broken links.");
    await dialog(page).getByRole("button", { name: "Archive instead" }).click();
    await expect.poll(() => door(page).archived("item:beta")).toBe(true);
    await expect.poll(() => names(page)).toEqual(["Plans", "Alpha", "Gamma"]);
  });

  it("publishes nothing serious to axe, light and dark", async () => {
    for (const theme of ["light", "dark"] as const) {
      const page = await open();
      await door(page).theme(theme);
      await entry(page, "Alpha").focus();
      await page.keyboard.press("Shift+C");
      await page.getByRole("textbox", { name: "Folder name" }).waitFor();
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });
});
