import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { OverlayBasicsWindow } from "../../../tests/harness/pages/overlay-basics/door";
import type { ConfirmRequest } from "./confirm.svelte";

const PAGE = "/__pages__/overlay-basics/";
const door = (page: Page) => ({
  arm: (request: ConfirmRequest) => page.evaluate((r) => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.arm(r), request),
  ask: (request: ConfirmRequest) => page.evaluate((r) => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.ask(r), request),
  answers: () => page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.answers()),
});

const dialog = (page: Page) => page.locator(".confirm");

/** Opens the armed request from the "Ask" button and waits for the dialog's first focus. */
async function askFromButton(page: Page, request: ConfirmRequest) {
  await door(page).arm(request);
  await page.getByRole("button", { name: "Ask" }).click();
  await dialog(page).waitFor();
  await page.waitForFunction(() => document.activeElement?.closest(".confirm") && document.activeElement.matches("input, [type=submit]"));
}

const focused = (page: Page) =>
  page.evaluate(() => {
    const el = document.activeElement as HTMLInputElement | null;
    const text = el?.tagName === "INPUT" ? `input ${el.value.slice(el.selectionStart ?? 0, el.selectionEnd ?? 0)}` : (el?.textContent?.trim() ?? "");
    return text;
  });

const RENAME: ConfirmRequest = { title: "Rename folder", input: { label: "Name", value: "Plans" }, confirm: "Rename" };
const DELETE: ConfirmRequest = {
  title: "Delete Plans?",
  text: "2 pages link here.",
  text2: "Its note is deleted with it.",
  confirm: "Delete",
  danger: true,
  alt: { label: "Archive instead", value: "archive" },
};

describe("confirmation dialog", () => {
  const browser = useBrowser();

  it.each<[string, ConfirmRequest, string, (page: Page) => Promise<unknown>, unknown]>([
    ["Escape", DELETE, "Delete", (page) => page.keyboard.press("Escape"), { ok: false }],
    ["a press on the backdrop", DELETE, "Delete", (page) => page.mouse.click(8, 8), { ok: false }],
    ["Cancel", DELETE, "Delete", (page) => page.getByRole("button", { name: "Cancel" }).click(), { ok: false }],
    ["the confirm button", DELETE, "Delete", (page) => page.getByRole("button", { name: "Delete" }).click(), { ok: true }],
    ["the third choice", DELETE, "Delete", (page) => page.getByRole("button", { name: "Archive instead" }).click(), { ok: false, alt: "archive" }],
    ["mod+Enter on another button", DELETE, "Delete", (page) => page.getByRole("button", { name: "Cancel" }).press("Control+Enter"), { ok: true }],
    ["Enter in the field", RENAME, "input Plans", (page) => page.keyboard.type("Ideas").then(() => page.keyboard.press("Enter")), { ok: true, value: "Ideas" }],
  ])("ends by %s, and focus goes back to the opener", async (_, request, first, end, answer) => {
    const page = await browser.open(PAGE);
    await askFromButton(page, request);
    await expect(focused(page)).resolves.toBe(first);
    await expect(dialog(page).getAttribute("role")).resolves.toBe(request.danger ? "alertdialog" : "dialog");
    await expect(page.getByRole(request.danger ? "alertdialog" : "dialog", { name: request.title }).count()).resolves.toBe(1);
    await end(page);
    await dialog(page).waitFor({ state: "detached" });
    await expect(door(page).answers()).resolves.toEqual([answer]);
    await page.waitForFunction(() => document.activeElement?.textContent === "Ask");
  });

  it("cannot be confirmed while a required field is blank", async () => {
    const page = await browser.open(PAGE);
    await askFromButton(page, { title: "New folder", input: { label: "Name", required: true, placeholder: "Folder name" }, confirm: "Create" });
    const create = page.getByRole("button", { name: "Create" });
    await expect(create.isDisabled()).resolves.toBe(true);
    await page.keyboard.type("   ");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Control+Enter");
    await expect(door(page).answers()).resolves.toEqual(["pending"]);
    await expect(dialog(page).isVisible()).resolves.toBe(true);
    await page.keyboard.type("Trips");
    await expect(create.isEnabled()).resolves.toBe(true);
    await page.keyboard.press("Enter");
    await dialog(page).waitFor({ state: "detached" });
    await expect(door(page).answers()).resolves.toEqual([{ ok: true, value: "   Trips" }]);
  });

  it("keeps Tab inside, both ways round", async () => {
    const page = await browser.open(PAGE);
    await askFromButton(page, { ...DELETE, input: { label: "Reason" } });
    const names: string[] = [];
    for (const key of ["Tab", "Tab", "Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab"]) {
      await page.keyboard.press(key);
      names.push(await page.evaluate(() => (document.activeElement?.closest(".confirm") ? (document.activeElement.textContent?.trim() || document.activeElement.tagName) : "outside")));
    }
    expect(names).toEqual(["Archive instead", "Cancel", "Delete", "INPUT", "Archive instead", "INPUT", "Delete"]);
  });

  it("answers a request that a newer one replaces, and one left when the host goes", async () => {
    const page = await browser.open(PAGE);
    await askFromButton(page, DELETE);
    await door(page).ask(RENAME);
    await expect(door(page).answers()).resolves.toEqual([{ ok: false }, "pending"]);
    await page.getByRole("dialog", { name: "Rename folder" }).waitFor();
    await page.waitForFunction(() => (document.activeElement as HTMLInputElement | null)?.value === "Plans");
    await page.keyboard.press("Escape");
    await dialog(page).waitFor({ state: "detached" });
    await expect(door(page).answers()).resolves.toEqual([{ ok: false }, { ok: false }]);
    await page.waitForFunction(() => document.activeElement?.textContent === "Ask");

    await askFromButton(page, DELETE);
    await page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.dropConfirmHost());
    await dialog(page).waitFor({ state: "detached" });
    await expect(door(page).answers()).resolves.toEqual([{ ok: false }, { ok: false }, { ok: false }]);
  });

  it("has no serious accessibility findings, light or dark", async () => {
    const page = await browser.open(PAGE);
    await page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.banner({ title: "Call the bank", text: "Reminder · 09:30", actions: ["Done", "Open"] }));
    await askFromButton(page, { ...DELETE, input: { label: "Reason", placeholder: "Why" } });
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((name) => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.theme(name), theme);
      await expect(seriousFindings(page), theme).resolves.toEqual([]);
    }
  });
});
