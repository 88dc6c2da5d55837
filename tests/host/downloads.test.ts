import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { useHost } from "./webdriver";

const app = useHost("all");

const folder = () => join(app.desktop.home, "Downloads");

/** Offers a file the way the app does: a blob: URL behind an `<a download>`, clicked. */
const offer = (name: string, text: string) =>
  app.host.execute(
    `const link = document.createElement("a");
     link.href = URL.createObjectURL(new Blob([arguments[1]], { type: "application/octet-stream" }));
     link.download = arguments[0];
     document.body.append(link);
     link.click();
     link.remove();`,
    name,
    text,
  );

const reported = () => app.host.execute<Array<{ name: unknown; message: unknown }>>("return window.failedDownloads;");

/** A full disk needs a file system of its own: a small tmpfs, where this user may mount one. */
function canMount(): boolean {
  const probe = mkdtempSync(join(tmpdir(), "orlu-mount-"));
  try {
    execFileSync("mount", ["-t", "tmpfs", "-o", "size=16k", "tmpfs", probe], { stdio: "ignore" });
    execFileSync("umount", [probe], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  } finally {
    rmSync(probe, { recursive: true, force: true });
  }
}

describe("downloads in the desktop host", () => {
  beforeAll(async () => {
    await app.host.execute(
      `window.failedDownloads = [];
       addEventListener("zelno-download-failed", (event) => failedDownloads.push(event.detail));`,
    );
  });
  beforeEach(async () => {
    await app.host.execute("window.failedDownloads.length = 0;");
    rmSync(folder(), { recursive: true, force: true });
  });

  it("saves into the download folder, next to a file of the same name, and reports nothing", async () => {
    mkdirSync(folder());
    writeFileSync(join(folder(), "backup.zelno"), "older");
    await offer("backup.zelno", "sealed");
    const saved = join(folder(), "backup (1).zelno");
    await waitFor(() => {
      try {
        return readFileSync(saved, "utf8") === "sealed";
      } catch {
        return false;
      }
    }, 30_000, "the saved file");
    expect(readFileSync(join(folder(), "backup.zelno"), "utf8")).toBe("older");
    expect(await reported()).toEqual([]);
  });

  type Failure = { why: string; name: string; size?: number; prepare(): (() => void) | void; message: RegExp; when?: boolean };
  const failures: Failure[] = [
    {
      why: "the download folder is not a folder",
      name: "backup.zelno",
      prepare: () => writeFileSync(folder(), "a file where the folder should be"),
      message: /^Writing to \/.+\/Downloads failed: Not a directory\.$/,
    },
    {
      why: "the name is too long for the file system",
      name: `${"x".repeat(300)}.zelno`,
      prepare: () => mkdirSync(folder()),
      message: /^Writing to \/.+\/Downloads failed: File name too long\.$/,
    },
    {
      why: "the disk is full",
      name: "big backup.zelno",
      size: 200_000,
      prepare: () => {
        mkdirSync(folder());
        execFileSync("mount", ["-t", "tmpfs", "-o", "size=16k", "tmpfs", folder()]);
        return () => execFileSync("umount", [folder()]);
      },
      message: /^Writing to \/.+\/Downloads failed: No space left on device\.$/,
      when: canMount(),
    },
  ];

  for (const { why, name, size = 6, prepare, message, when = true } of failures) {
    it.runIf(when)(`tells the page when ${why}`, async () => {
      const cleanup = prepare();
      try {
        await offer(name, "s".repeat(size));
        const [failure, ...more] = await waitFor(async () => {
          const seen = await reported();
          return seen.length > 0 && seen;
        }, 30_000, "the failure report");
        expect(more).toEqual([]);
        expect(failure).toEqual({ name, message: expect.stringMatching(message) });
      } finally {
        cleanup?.();
      }
    });
  }
});
