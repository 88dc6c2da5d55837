import { describe, expect, it } from "vitest";
import { useBrowser } from "../../../tests/harness/browser";

type Core = typeof import("../index");

// The engine's own Base64 decoder runs here, not in Node: it must be as strict as ours.
describe("sealed vault in the browser", () => {
  const browser = useBrowser();

  it("opens what it seals and refuses Base64 that is not standard and padded", async () => {
    const page = await browser.open("/__core__/index.html");
    await page.waitForFunction(() => "core" in window);
    const outcome = await page.evaluate(async () => {
      const core = (window as unknown as { core: Core }).core;
      const key = await core.newKey("a passphrase for tests");
      const document = core.defaultDocument();
      const sealed = await core.seal(document, key.key, key.salt);
      const text = (value: object) => JSON.stringify(value);
      const refused = (value: object) => {
        try {
          core.parseSealed(text(value));
          return "parsed";
        } catch (error) {
          return (error as Error).message;
        }
      };
      const opened = await core.unseal(core.parseSealed(text(sealed)), key.key);
      return {
        opened: JSON.stringify(opened) === JSON.stringify(document),
        urlSafe: refused({ ...sealed, ciphertext: sealed.ciphertext.replace(/\+/g, "-").replace(/\//g, "_") + "-_" }),
        spaced: refused({ ...sealed, ciphertext: ` ${sealed.ciphertext.slice(1)}` }),
        unpadded: refused({ ...sealed, salt: sealed.salt.replace(/=+$/, "") + "AA" }),
        shortIv: refused({ ...sealed, iv: btoa("12345678901") }),
      };
    });
    expect(outcome).toEqual({
      opened: true,
      urlSafe: "Invalid encrypted vault",
      spaced: "Invalid encrypted vault",
      unpadded: "Invalid encrypted vault",
      shortIv: "Invalid encrypted vault",
    });
  });
});
