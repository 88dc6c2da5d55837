import { describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { CONTROL, F5, keys as pressKeys, SHIFT, type Press } from "./keys";
import { useHost } from "./webdriver";

const app = useHost();

// The editor lives in the shadow root of the note body's `.surface`.
const CONTENT = `document.querySelector(".note-body .inline-editor .surface")?.shadowRoot?.querySelector(".cm-content")`;

/** The editor's text, read from the library's view the way its `EditorView.findFromDOM` does. */
const source = () => app.host.execute<string>(`return ${CONTENT}?.cmTile?.root?.view?.state.doc.toString() ?? null;`);

const keys = (...presses: Press[]) => pressKeys(app.host, ...presses);

const pressNewNote = `const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "New note" && !b.disabled); b?.click(); return !!b;`;
const focusedEditor = `const c = ${CONTENT}; return !!c && c.getRootNode().activeElement === c;`;

describe("the note editor in the desktop host", () => {
  it("types, takes a double-clicked word and makes it bold with Ctrl+B", async () => {
    await app.host.execute(`location.hash = "#/notes";`);
    await waitFor(() => app.host.execute<boolean>(pressNewNote), 30_000, "the New note button");
    await waitFor(() => app.host.execute<boolean>(focusedEditor), 30_000, "the focused editor");
    const before = await source();

    await keys("Plan the garden");
    await waitFor(async () => (await source())?.endsWith("Plan the garden"), 10_000, "the typed text");

    // Double-click the middle of "garden", where WebKit lays it out.
    const at = await app.host.execute<{ x: number; y: number }>(`
      const content = ${CONTENT};
      const walker = document.createTreeWalker(content, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const i = node.data.indexOf("garden");
        if (i < 0) continue;
        const range = document.createRange();
        range.setStart(node, i + 2);
        range.setEnd(node, i + 4);
        const r = range.getBoundingClientRect();
        return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };
      }
      return null;`);
    const click = [{ type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }];
    await app.host.session("POST", "/actions", {
      actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [{ type: "pointerMove", origin: "viewport", x: at.x, y: at.y, duration: 0 }, ...click, ...click] }],
    });
    await app.host.session("DELETE", "/actions");
    await waitFor(
      () => app.host.execute<boolean>(`const v = ${CONTENT}?.cmTile?.root?.view; const s = v.state.selection.main; return v.state.sliceDoc(s.from, s.to) === "garden";`),
      10_000,
      "the word selected",
    );

    await keys({ down: [CONTROL], key: "b" });
    await waitFor(async () => (await source())?.endsWith("Plan the **garden**"), 10_000, "the bold word");
    expect(await source()).toBe(`${before}Plan the **garden**`);
    // Drawn bold with its marks hidden.
    expect(await app.host.execute<string>(`return ${CONTENT}.querySelector("strong.cm-note-bold")?.textContent ?? null;`)).toBe("garden");
  });

  it("keeps a fresh draft through F5, Ctrl+R and Ctrl+Shift+R: none of them reloads the page", async () => {
    await waitFor(() => app.host.execute<boolean>(pressNewNote), 30_000, "the New note button");
    await waitFor(() => app.host.execute<boolean>(focusedEditor), 30_000, "the focused editor");
    await app.host.execute("window.beforeReloadKeys = true;");
    await keys(" and water it");
    for (const press of [{ down: [], key: F5 }, { down: [CONTROL], key: "r" }, { down: [CONTROL, SHIFT], key: "r" }]) await keys(press);
    await waitFor(async () => (await source())?.endsWith("and water it"), 10_000, "the typed text");
    expect(await app.host.execute<boolean>("return window.beforeReloadKeys === true;")).toBe(true);
  });
});
