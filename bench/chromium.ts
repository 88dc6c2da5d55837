// Debian's Chromium for the browser benches, with the app's origin mapped onto the local server.
import { chromium, type Browser } from "playwright-core";

export function launchBenchBrowser(port: number): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run",
      `--host-resolver-rules=MAP zelno.localhost 127.0.0.1:${port}`],
  });
}
