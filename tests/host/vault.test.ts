import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { useHost } from "./webdriver";

const app = useHost();

/** Types into a field the way a user does, so Svelte's bindings see it, once the field is there. */
const fill = async (selector: string, value: string) => {
  await waitFor(() => app.host.execute<boolean>("return !!document.querySelector(arguments[0]);", selector), 30_000, selector);
  await app.host.execute(
    `const field = document.querySelector(arguments[0]); field.value = arguments[1]; field.dispatchEvent(new Event("input", { bubbles: true }));`,
    selector,
    value,
  );
};
/** Presses the enabled button with this text, once there is one. */
const pressButton = async (text: string) => {
  const find = `return [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0] && !b.disabled)`;
  await waitFor(() => app.host.execute<boolean>(`${find} !== undefined;`, text), 30_000, `the ${text} button`);
  await app.host.execute(`${find}.click();`, text);
};

describe("the vault in the desktop host", () => {
  it("keeps storage persistent and saves a backup into the download folder", async () => {
    expect(
      await app.host.executeAsync(`const done = arguments[arguments.length - 1]; navigator.storage.persist().then((v) => done(typeof v), (e) => done(String(e)));`),
    ).toBe("boolean");

    await app.host.click('[data-app-rail] [data-rail-id="settings"]');
    await pressButton("Export backup");
    await fill('[data-password-prompt] input[autocomplete="new-password"]', "a backup passphrase");
    await fill('[data-password-prompt] label:nth-of-type(2) input', "a backup passphrase");
    await pressButton("Continue");
    const folder = join(app.desktop.home, "Downloads");
    const name = `orlu-notes-${new Date().toISOString().slice(0, 10)}.zelno`;
    // The file shows under its name while it is still being written.
    const sealed = await waitFor(() => {
      try {
        return JSON.parse(readFileSync(join(folder, name), "utf8")) as object;
      } catch {
        return undefined;
      }
    }, 30_000, "the whole backup file");
    expect(readdirSync(folder)).toEqual([name]);
    expect(Object.keys(sealed)).toEqual(["version", "app", "kdf", "iterations", "salt", "iv", "ciphertext"]);
  });

  it("locks behind a passphrase and opens again with it", async () => {
    await app.host.click('[data-app-rail] [data-rail-id="lock"]');
    await fill('[data-password-prompt] input[autocomplete="new-password"]', "fourteen chars!");
    await fill('[data-password-prompt] label:nth-of-type(2) input', "fourteen chars!");
    await pressButton("Continue").catch(() => undefined);
    await waitFor(
      () => app.host.execute<boolean>(`return document.querySelector("main.lock-screen button[type=submit]")?.textContent.trim() === "Unlock your space";`).catch(() => false),
      30_000,
      "the lock screen",
    );
    await fill("main.lock-screen input[type=password]", "fourteen chars!");
    await pressButton("Unlock your space");
    await waitFor(() => app.host.execute<boolean>(`return !!document.querySelector('main[aria-label="Notes"]');`), 30_000, "the workspace");
  });
});
