import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../tests/harness/browser";
import type { OpsDoor } from "../../tests/harness/test-entry";

type Hooked = Window & { __ZELNO_OPS__: OpsDoor };

/** Ops run once the window has a vault open, which the notes workspace shows. */
const opsReady = (page: Page) => page.getByRole("main", { name: "Notes" }).waitFor();

/** Defines an op in the real page that renames the Notes root, and runs it twice. */
async function renameTwice(page: Page) {
  await page.evaluate(async () => {
    const ops = (window as unknown as Hooked).__ZELNO_OPS__;
    ops.defineOp({
      name: "e2e.rename",
      label: "Rename",
      mode: "offline",
      undoable: true,
      roles: ["web"],
      exec: (ctx, args) => {
        ctx.patch("folder:notes-inbox", { title: args["title"] });
        return { toast: { text: `Renamed ${String(args["title"])}`, undo: true, name: String(args["title"]) } };
      },
    });
    await ops.dispatch("e2e.rename", { title: "Archive" });
    await ops.dispatch("e2e.rename", { title: "Attic" });
  });
}

describe("toasts", () => {
  const browser = useBrowser();

  it("shows an op's toast whose Undo works only for the latest transaction", async () => {
    const page = await browser.open("/");
    await opsReady(page);
    await renameTwice(page);

    const host = page.getByRole("status");
    const first = host.locator(".toast", { hasText: /^Renamed Archive/ });
    const second = host.locator(".toast", { hasText: /^Renamed Attic/ });
    await expect(first.locator("strong").textContent()).resolves.toBe("Archive");
    await expect(first.getByRole("button", { name: "Undo Ctrl+Z" }).isDisabled()).resolves.toBe(true);
    await expect(second.getByRole("button", { name: "Undo Ctrl+Z" }).isEnabled()).resolves.toBe(true);

    await second.getByRole("button", { name: "Undo" }).click();
    await host.getByText("Undone: Renamed Attic").waitFor();
    await expect(second.count()).resolves.toBe(0);
    // The first rename is the latest transaction again.
    await expect(first.getByRole("button", { name: "Undo" }).isEnabled()).resolves.toBe(true);
    await first.getByRole("button", { name: "Undo" }).click();
    await host.getByText("Undone: Renamed Archive").waitFor();
    await expect(host.locator(".toast .text").allTextContents()).resolves.toEqual(["Undone: Renamed Attic", "Undone: Renamed Archive"]);
    await expect(host.locator(".toast button.undo").count()).resolves.toBe(0);
  });

  it("stays while the pointer rests on it, and then at least 800 ms", async () => {
    const page = await browser.open("/");
    await opsReady(page);
    // A paused clock: time moves only when the test says so.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 60_000);
    await renameTwice(page);
    const toast = page.locator(".toast", { hasText: /^Renamed Attic/ });
    await page.clock.runFor(5_900);
    // Animation frames follow the installed clock, so the pointer goes straight to the toast
    // instead of waiting for it to settle.
    const box = await toast.boundingBox();
    await page.mouse.move((box?.x ?? 0) + 20, (box?.y ?? 0) + 10);
    await page.clock.runFor(10_000);
    await expect(toast.count()).resolves.toBe(1);
    await page.mouse.move(5, 5);
    await page.clock.runFor(799);
    await expect(toast.count()).resolves.toBe(1);
    await page.clock.runFor(2);
    await expect(toast.count()).resolves.toBe(0);
  });
});
