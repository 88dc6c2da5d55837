import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { EditorSnapshot, EditorWindow, Shown } from "../../../tests/harness/pages/editor/door";

const PAGE = "/__pages__/editor/";
const CONTENT = ".surface .cm-content";

async function open(page: Page, text: string, hideLeadingH1 = false): Promise<void> {
  await page.waitForFunction(() => "__ZELNO_EDITOR__" in window);
  await page.evaluate(([t, h]) => (window as unknown as EditorWindow).__ZELNO_EDITOR__.open(t as string, h as boolean), [text, hideLeadingH1] as const);
}

const snapshot = (page: Page): Promise<EditorSnapshot> => page.evaluate(() => (window as unknown as EditorWindow).__ZELNO_EDITOR__.snapshot());
const show = (page: Page, next: Partial<Shown>) => page.evaluate((n) => (window as unknown as EditorWindow).__ZELNO_EDITOR__.show(n), next);

async function caretAt(page: Page, anchor: number, head = anchor): Promise<void> {
  await page.evaluate(([a, h]) => {
    const door = (window as unknown as EditorWindow).__ZELNO_EDITOR__;
    door.focus();
    door.select(a!, h!);
  }, [anchor, head]);
}

/** The text the editor shows, line by line (hidden markup left out, widgets drawn). */
function shownLines(page: Page): Promise<string[]> {
  return page.locator(`${CONTENT} .cm-line`).evaluateAll((lines) =>
    lines.map((line) => {
      let text = "";
      const walk = (node: Node) => {
        if (node instanceof HTMLElement && node.classList.contains("cm-note-task")) text += node.getAttribute("aria-checked") === "true" ? "☑" : "☐";
        else if (node instanceof HTMLElement && node.classList.contains("cm-note-rule")) text += "—";
        else if (node.nodeType === Node.TEXT_NODE) text += node.textContent;
        else node.childNodes.forEach(walk);
      };
      walk(line);
      return text;
    }),
  );
}

describe("the rich editor", () => {
  const browser = useBrowser();

  it("draws typed markup in place and keeps the source as written", async () => {
    const page = await browser.open(PAGE);
    await open(page, "");
    await page.locator(CONTENT).click();
    await page.keyboard.type("# Plan");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Pay **rent** see [[Budget]] now");
    const snap = await snapshot(page);
    expect(snap.doc).toBe("# Plan\nPay **rent** see [[Budget]] now");
    expect(snap.value).toBe(snap.doc);
    expect(await shownLines(page)).toEqual(["Plan", "Pay rent see Budget now"]);
    await expect.poll(() => page.locator(`${CONTENT} .cm-note-h1`).count()).toBe(1);
    expect(await page.locator(`${CONTENT} strong.cm-note-bold`).textContent()).toBe("rent");
    expect(await page.locator(`${CONTENT} .cm-note-wikilink`).textContent()).toBe("Budget");
  });

  it("arrow keys step over hidden markup in one press", async () => {
    const page = await browser.open(PAGE);
    const text = "a **bold** [[Budget]] z";
    await open(page, text);
    // Each press moves past one shown character, whatever hidden markup lies between.
    const shownAt = (head: number) => text.slice(0, head).replace(/\*\*|\[\[|\]\]/g, "").length;
    const presses = async (key: string, count: number) => {
      const seen: number[] = [];
      for (let k = 0; k < count; k++) {
        await page.keyboard.press(key);
        seen.push(shownAt((await snapshot(page)).head));
      }
      return seen;
    };
    await caretAt(page, text.length);
    expect(await presses("ArrowLeft", 4)).toEqual([14, 13, 12, 11]);
    await caretAt(page, 0);
    expect(await presses("ArrowRight", 7)).toEqual([1, 2, 3, 4, 5, 6, 7]);
  });

  it.each([
    ["Backspace after bold takes its last letter", "a **bold**", 10, "Backspace", "a **bol**"],
    ["Backspace after a wikilink takes its last letter", "see [[Budget]]", 14, "Backspace", "see [[Budge]]"],
    ["Backspace after a link keeps the address", "[site](https://a.example) x", 25, "Backspace", "[sit](https://a.example) x"],
    ["Delete before bold takes its first letter", "**bold**", 0, "Delete", "**old**"],
  ])("%s", async (_name, text, at, key, after) => {
    const page = await browser.open(PAGE);
    await open(page, text);
    await caretAt(page, at);
    await page.keyboard.press(key);
    expect((await snapshot(page)).doc).toBe(after);
  });

  it("Backspace at the first visible line and select-all typing leave the hidden title alone", async () => {
    const page = await browser.open(PAGE);
    await open(page, "# Budget\n\nRent and food.", true);
    expect(await shownLines(page)).toEqual(["Rent and food."]);
    await caretAt(page, 10);
    await page.keyboard.press("Backspace");
    expect((await snapshot(page)).doc).toBe("# Budget\n\nRent and food.");
    await page.keyboard.press("ControlOrMeta+a");
    await page.keyboard.type("New");
    expect((await snapshot(page)).doc).toBe("# Budget\n\nNew");
  });

  it("a value set from outside replaces the text without an input; a new note gets a fresh history", async () => {
    const page = await browser.open(PAGE);
    await open(page, "one");
    await caretAt(page, 3);
    await page.keyboard.type(" two");
    const before = (await snapshot(page)).inputs;
    await show(page, { value: "replaced" });
    const snap = await snapshot(page);
    expect(snap.doc).toBe("replaced");
    expect(snap.inputs).toBe(before);
    await show(page, { noteId: "item:budget", value: "# Budget\n" });
    await page.keyboard.press("ControlOrMeta+z");
    expect((await snapshot(page)).doc).toBe("# Budget\n");
  });

  it("a key the page's handler takes never reaches the editor", async () => {
    const page = await browser.open(PAGE);
    await open(page, "x");
    await show(page, { claimKeys: ["Enter"] });
    await caretAt(page, 1);
    await page.keyboard.press("Enter");
    await page.keyboard.press("a");
    const snap = await snapshot(page);
    expect(snap.doc).toBe("xa");
    expect(snap.keys).toEqual(["Enter", "a"]);
  });

  it("focus given back to the editor's host goes on into its text", async () => {
    const page = await browser.open(PAGE);
    await open(page, "word");
    await page.evaluate(() => document.querySelector<HTMLElement>(".surface")!.focus());
    await expect.poll(async () => (await snapshot(page)).focused).toBe(true);
    await page.keyboard.type("s");
    expect((await snapshot(page)).doc).toContain("s");
  });

  it("pasting an address over a word makes a link; other pastes stay text", async () => {
    const page = await browser.open(PAGE);
    await open(page, "read the docs today");
    const paste = (text: string) =>
      page.locator(CONTENT).evaluate((content, t) => {
        const data = new DataTransfer();
        data.setData("text/plain", t);
        content.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
      }, text);
    await caretAt(page, 9, 13);
    await paste("https://docs.example/a b");
    expect((await snapshot(page)).doc).toBe("read the https://docs.example/a b today");
    await caretAt(page, 0, 4);
    await paste(" https://docs.example/(x) ");
    expect((await snapshot(page)).doc).toBe("[read](https://docs.example/%28x%29) the https://docs.example/a b today");
  });

  it("runs a note-format command sent to its element as its own undo step", async () => {
    const page = await browser.open(PAGE);
    await open(page, "one word");
    await caretAt(page, 4, 8);
    await page.keyboard.type("x");
    await page.locator(".inline-editor").evaluate((el) => el.dispatchEvent(new CustomEvent("note-format", { detail: "h2" })));
    expect((await snapshot(page)).doc).toBe("## one x");
    await page.keyboard.press("ControlOrMeta+z");
    expect((await snapshot(page)).doc).toBe("one x");
  });

  it("a right-click, the menu key and Shift+F10 open the note's menu; Shift with the right-click leaves the browser's", async () => {
    const page = await browser.open(PAGE);
    await open(page, "Some text");
    const menu = page.getByRole("menu", { name: "Note context menu" });
    const closed = async () => {
      await page.keyboard.press("Escape");
      await menu.waitFor({ state: "detached" });
    };
    await page.locator(CONTENT).click({ button: "right" });
    await menu.waitFor();
    await closed();
    for (const key of ["ContextMenu", "Shift+F10"]) {
      await caretAt(page, 2);
      await page.keyboard.press(key);
      await menu.waitFor();
      await closed();
    }
    const spent = await page.locator(CONTENT).evaluate((content) => {
      const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, composed: true, shiftKey: true, clientX: 10, clientY: 10 });
      content.dispatchEvent(event);
      return event.defaultPrevented;
    });
    expect(spent).toBe(false);
    expect(await menu.count()).toBe(0);
  });

  it("a task box flips by click without moving the caret, by Space with the caret after it", async () => {
    const page = await browser.open(PAGE);
    await open(page, "- [ ] buy\n- [x] sell");
    await caretAt(page, 9);
    const boxes = page.locator(`${CONTENT} [role="checkbox"]`);
    expect(await boxes.evaluateAll((all) => all.map((b) => [b.getAttribute("aria-label"), b.getAttribute("aria-checked")]))).toEqual([
      ["Open task", "false"],
      ["Completed task", "true"],
    ]);
    await boxes.first().click();
    let snap = await snapshot(page);
    expect(snap.doc).toBe("- [x] buy\n- [x] sell");
    expect(snap.head).toBe(9);
    await boxes.nth(1).focus();
    await page.keyboard.press("Space");
    snap = await snapshot(page);
    expect(snap.doc).toBe("- [x] buy\n- [ ] sell");
    expect([snap.head, snap.focused]).toEqual([16, true]);
  });

  it("typing x after a bare box keeps the box", async () => {
    const page = await browser.open(PAGE);
    await open(page, "- [ ]");
    await caretAt(page, 5);
    await page.keyboard.type("x");
    expect((await snapshot(page)).doc).toBe("- [ ] x");
    expect(await shownLines(page)).toEqual(["☐x"]);
  });
});

// AltGr as each system sends it: Linux as the key with the AltGraph state alone (after an
// ISO_Level3_Shift press), Windows as Ctrl+Alt with the AltGraph state.
const ALTGR_KEYS = [
  ["[", "KeyF"],
  ["]", "KeyG"],
  ["@", "KeyV"],
  ["\\", "KeyQ"],
  ["|", "KeyW"],
  ["{", "KeyB"],
  ["}", "KeyN"],
  ["~", "Digit1"],
] as const;

describe("AltGr", () => {
  const browser = useBrowser();

  /** Sends the presses as the system would, then types what the browser would type for them. */
  async function altGr(page: Page, windows: boolean): Promise<boolean[]> {
    return page.locator(CONTENT).evaluate(
      (content, [keys, win]) =>
        (keys as unknown as Array<readonly [string, string]>).map(([key, code]) => {
          const init = { bubbles: true, cancelable: true, composed: true, modifierAltGraph: true, ctrlKey: win as boolean, altKey: win as boolean };
          content.dispatchEvent(new KeyboardEvent("keydown", { ...init, key: "AltGraph", code: "AltRight" }));
          const press = new KeyboardEvent("keydown", { ...init, key, code });
          content.dispatchEvent(press);
          content.dispatchEvent(new KeyboardEvent("keyup", { ...init, key, code }));
          content.dispatchEvent(new KeyboardEvent("keyup", { ...init, key: "AltGraph", code: "AltRight" }));
          // A press that was not taken as a shortcut is typing: the editor typed it itself.
          return press.defaultPrevented;
        }),
      [ALTGR_KEYS, windows] as const,
    );
  }

  it.each([
    ["as Linux sends it", false],
    ["as Windows sends it", true],
  ])("types [ ] @ \\ | { } ~ %s and runs nothing", async (_name, windows) => {
    const page = await browser.open(PAGE);
    await open(page, "  x");
    await caretAt(page, 3);
    await altGr(page, windows);
    const snap = await snapshot(page);
    // `Mod-Alt-\` would have re-indented; the page's key handler saw none of them.
    expect(snap.doc).toBe("  x[]@\\|{}~");
    expect(snap.keys.filter((k) => k !== "AltGraph")).toEqual([]);
  });

  it("Ctrl+Alt+2 without AltGr still makes a heading", async () => {
    const page = await browser.open(PAGE);
    await open(page, "Title");
    await caretAt(page, 2);
    await page.keyboard.press("Control+Alt+2");
    expect((await snapshot(page)).doc).toBe("## Title");
  });
});

describe("the editor's look", () => {
  const browser = useBrowser();
  const SAMPLE = [
    "# Garden plan",
    "",
    "Beds, **seeds** and a *shed*. See [[Budget]] and [the shop](https://shop.example).",
    "",
    "## Tasks",
    "",
    "- [ ] Order seeds",
    "- [x] Fix the ~~fence~~ gate",
    "- Water `daily`",
    "1. First",
    "",
    "> Plant after the last frost.",
    "",
    "| Bed | Crop | Rows |",
    "|---|---|---|",
    "| 1 | Beans | 4 |",
    "| 2 |  | 2 |",
    "",
    "---",
    "",
    "```js",
    "water(beds);",
    "```",
  ].join("\n");

  it.each(["light", "dark"] as const)("has no serious accessibility findings in the %s theme", async (theme) => {
    const page = await browser.open(PAGE);
    await open(page, SAMPLE);
    await page.evaluate((t) => (window as unknown as EditorWindow).__ZELNO_EDITOR__.theme(t), theme);
    await caretAt(page, 20);
    expect(await seriousFindings(page)).toEqual([]);
  });
});
