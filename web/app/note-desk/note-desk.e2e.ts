import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { FAILING_WRITE, turnProtectionOn, unlock, workspace } from "../../../tests/harness/gate-pages";

const content = (page: Page) => page.locator(".cm-content");
const title = (page: Page) => page.getByRole("textbox", { name: "Title" });

describe("the notes area", () => {
  const browser = useBrowser();

  it("starts a note, keeps its text and title through lock and unlock", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("heading", { name: "No notes yet" }).waitFor();

    await page.getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    // The caret waits at the end of the new note, under its hidden title heading.
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest(".inline-editor") != null)).toBe(true);
    await page.keyboard.type("Hello world");
    await expect.poll(() => content(page).innerText()).toContain("Hello world");
    expect(await content(page).innerText()).not.toContain("Untitled");
    await page.getByRole("group", { name: "Note status" }).getByText("3 words").waitFor();

    await title(page).click();
    await title(page).fill("Budget");
    await title(page).press("Enter");
    await expect.poll(() => page.getByRole("article").getAttribute("aria-label")).toBe("Budget");
    expect(await seriousFindings(page)).toEqual([]);

    // Turning protection on locks the window, which first stores what was typed.
    await page.keyboard.type(" again");
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await expect.poll(() => title(page).inputValue()).toBe("Budget");
    await expect.poll(() => content(page).innerText()).toContain("Hello world again");
  });

  it("names the next new note Untitled 2", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await page.getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled 2");
  });

  it("follows a wikilink from the context menu and with Ctrl-click, in the editor's place", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await page.keyboard.type("back to [[Untitled 2]] ");
    await page.getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled 2");
    await page.keyboard.type("see [[Untitled]] ");

    await page.keyboard.press("Home");
    for (let i = 0; i < 6; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+F10");
    await page.getByRole("menuitem", { name: "Open linked note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await expect.poll(() => content(page).innerText()).toContain("back to Untitled 2");

    await content(page).locator(".cm-note-wikilink", { hasText: "Untitled 2" }).click({ modifiers: ["Control"] });
    await expect.poll(() => title(page).inputValue()).toBe("Untitled 2");
    await expect.poll(() => content(page).innerText()).toContain("see Untitled");
  });

  it("keeps text whose save failed, stops the lock over it, and stores it on Try again", async () => {
    const page = await browser.open("/", [FAILING_WRITE]);
    await workspace(page);
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await page.getByRole("button", { name: "New note" }).click();
    await expect.poll(() => title(page).inputValue()).toBe("Untitled");
    await page.evaluate(() => ((window as unknown as { failNextWrite: boolean }).failNextWrite = true));
    await page.keyboard.type("kept text");
    const banner = page.getByRole("alert").filter({ hasText: "Not saved. Your text is still here." });
    await banner.waitFor();

    // Locking tries the save once more; that fails too, so the window stays open.
    await page.evaluate(() => ((window as unknown as { failNextWrite: boolean }).failNextWrite = true));
    await page.keyboard.press("Control+Shift+L");
    const curtain = page.locator(".lock-curtain");
    await curtain.getByRole("button", { name: "Return to your draft" }).click();
    await workspace(page);
    expect(await content(page).innerText()).toContain("kept text");

    await banner.getByRole("button", { name: "Try again" }).click();
    await banner.waitFor({ state: "detached" });
    await page.keyboard.press("Control+Shift+L");
    await unlock(page);
    await workspace(page);
    await expect.poll(() => content(page).innerText()).toContain("kept text");
  });
});
