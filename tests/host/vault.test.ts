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

  it("saves in the vault worker, and locks and unlocks through it", async () => {
    // The page counts its own writes of the sealed vault: with the worker there are none.
    await app.host.execute(`
      window.__pageWrites = 0;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        if (key === "current") window.__pageWrites += 1;
        return put.call(this, value, key);
      };`);
    const storedTag = () =>
      app.host.executeAsync<string>(`
        const done = arguments[arguments.length - 1];
        const open = indexedDB.open("zelno-notes-v1");
        open.onsuccess = () => {
          const get = open.result.transaction("vault").objectStore("vault").get("current-iv");
          get.onsuccess = () => { done(String(get.result)); open.result.close(); };
        };`);
    const before = await storedTag();
    const theme = await app.host.execute<string>(`return document.documentElement.dataset.theme;`);
    await app.host.click('[data-app-rail] [data-rail-id="theme"]');
    await waitFor(async () => (await storedTag()) !== before, 30_000, "the saved theme");
    expect(await app.host.execute<number>(`return window.__pageWrites;`)).toBe(0);

    // Turning protection on re-seals in the worker; unlocking derives and unseals there.
    await app.host.click('[data-app-rail] [data-rail-id="lock"]');
    await fill('[data-password-prompt] input[autocomplete="new-password"]', "fourteen chars!");
    await fill('[data-password-prompt] label:nth-of-type(2) input', "fourteen chars!");
    await pressButton("Continue").catch(() => undefined);
    await fill("main.lock-screen input[type=password]", "fourteen chars!");
    await pressButton("Unlock your space");
    await waitFor(() => app.host.execute<boolean>(`return !!document.querySelector('main[aria-label="Notes"]');`), 30_000, "the workspace");
    expect(await app.host.execute<string>(`return document.documentElement.dataset.theme;`)).not.toBe(theme);
  });
});
