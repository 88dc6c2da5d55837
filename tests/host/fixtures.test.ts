import { existsSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { Desktop } from "./desktop";
import { HostSession } from "./webdriver";

describe("host test fixtures", () => {
  it("wait for the host and its web processes to exit before removing the desktop's folders", async () => {
    const desktop = new Desktop();
    await desktop.start();
    const host = new HostSession(desktop);
    try {
      await host.start();
      await host.waitForApp();
      const names = host.processes().map(({ name }) => name);
      expect(names).toEqual(expect.arrayContaining(["WebKitWebDriver", "orlu-notes", "WebKitWebProces", "WebKitNetworkPr"]));
      // Closed from the page, the host exits by itself and its web processes follow it later.
      await host.click('button[aria-label="Close window"]').catch(() => undefined);
      await host.stop();
      expect(host.processes()).toEqual([]);
    } finally {
      await host.stop();
      await desktop.stop();
    }
    expect(desktop.programs()).toEqual([]);
    expect(existsSync(desktop.home)).toBe(false);
  });
});
