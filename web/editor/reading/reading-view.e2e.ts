import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { ReadingWindow, Shown } from "../../../tests/harness/pages/reading/door";
import { SAMPLE_NOTE } from "./reading-fixture";

function show(page: Page, shown: Partial<Shown>) {
  return page.evaluate((next) => (window as unknown as ReadingWindow).__ZELNO_READING__.show(next), shown);
}

const toggled = (page: Page) => page.evaluate(() => (window as unknown as ReadingWindow).__ZELNO_READING__.toggled());
const pageTitled = (page: Page, title: string) =>
  page.evaluate((t) => (window as unknown as ReadingWindow).__ZELNO_READING__.page(t), title);
const isFocused = (page: Page, selector: string) => page.locator(selector).evaluate((el) => el === document.activeElement);

const EXTERNAL = 'target="_blank" rel="noopener noreferrer"';
const BROKEN = 'aria-haspopup="menu" aria-expanded="false"';
const box = (line: number, checked: boolean, more = "") =>
  `<button class="task-box" type="button" role="checkbox" aria-checked="${checked}" aria-label="Toggle" data-line="${line}"${more}></button>`;

// What each construct becomes: the source, and the view's markup for it.
const MARKUP: Array<[string, string, string]> = [
  [
    "headings keep their ids and levels past three draw as h4",
    "# Plan\n\n## Plan\n\n#### Four\n\n###### Six",
    '<h1 id="h-plan">Plan</h1><h2 id="h-plan-2">Plan</h2><h4 id="h-four">Four</h4><h4 id="h-six">Six</h4>',
  ],
  ["paragraph lines, a hard break and a rule", "one  \ntwo\nthree\n\n---", "<p>one<br>two three</p><hr>"],
  ["a fenced block shows its raw text", "```html\n<b>bold</b>\n```", '<pre tabindex="0"><code>&lt;b&gt;bold&lt;/b&gt;</code></pre>'],
  ["a quote", "> quoted\n> more", "<blockquote><p>quoted more</p></blockquote>"],
  [
    "callouts: warning kinds, a known label without title, and an unknown kind",
    "> [!WARNING] Mind the *frost*\n> Cover them.\n\n> [!tip]\n> Sow late.\n\n> [!contradiction]\n> Both.\n\n> [!CUSTOM] Own",
    '<div class="callout warn" role="note"><p class="callout-label">Warning</p><p class="callout-title">Mind the <em>frost</em></p><p>Cover them.</p></div>' +
      '<div class="callout tip" role="note"><p class="callout-label">Tip</p><p>Sow late.</p></div>' +
      '<div class="callout warn" role="note"><p class="callout-label">Contradiction</p><p>Both.</p></div>' +
      '<div class="callout" role="note"><p class="callout-label">CUSTOM</p><p class="callout-title">Own</p></div>',
  ],
  [
    "a numbered list keeps its start; children follow the item text",
    "3. three\n4. four\n\n- a\n  - b",
    '<ol start="3"><li>three</li><li>four</li></ol><ul><li>a<ul><li>b</li></ul></li></ul>',
  ],
  [
    "task items",
    "- [ ] open\n- [x] shut\n- plain",
    `<ul class="tasks"><li class="task">${box(0, false)}<span class="task-text">open</span></li>` +
      `<li class="task">${box(1, true)}<span class="task-text done">shut</span></li><li>plain</li></ul>`,
  ],
  [
    "a table in its scroller, cells aligned and numbers marked",
    "| Item | Price | Qty |\n|:--|:-:|--:|\n| Seeds | 12.50 € | 3 |\n| Bolts | n/a |",
    '<div class="table-scroll" tabindex="0"><table><thead><tr><th scope="col">Item</th><th class="c" scope="col">Price</th><th class="r" scope="col">Qty</th></tr></thead>' +
      '<tbody><tr><td>Seeds</td><td class="c n">12.50 €</td><td class="r n">3</td></tr><tr><td>Bolts</td><td class="c">n/a</td><td class="r"></td></tr></tbody></table></div>',
  ],
  ["inline marks", "**b** *i* ~~d~~ `<c>` x", "<p><strong>b</strong> <em>i</em> <del>d</del> <code>&lt;c&gt;</code> x</p>"],
  [
    "links: external, in the app, mail, a refused scheme, an image and a bare url",
    "[site](https://a.example/x) [here](#/notes/a) [mail](mailto:a@b.example) [file](ftp://h/f) ![photo](https://p.example/a.png) https://c.example/y.",
    `<p><a href="https://a.example/x" ${EXTERNAL}>site</a> <a href="#/notes/a">here</a> <a href="mailto:a@b.example" ${EXTERNAL}>mail</a> file ` +
      `<a href="https://p.example/a.png" ${EXTERNAL}>photo</a> <a href="https://c.example/y" ${EXTERNAL}>https://c.example/y</a>.</p>`,
  ],
  [
    "references inside a link are its text",
    "[ask @ana about #attic](https://a.example)",
    `<p><a href="https://a.example" ${EXTERNAL}>ask @Ana about #attic</a></p>`,
  ],
  [
    "resolved references: title, alias, label, short names, tags and a number",
    "[[Garden plan]] [[plan]] [[Plan|the beds]] @ana @novaks @acme #garden #lake-house 12/24",
    "<p>" +
      [
        '<a class="mention" href="#/notes/garden-plan" data-ref="item:garden-plan">Garden plan</a>',
        '<a class="mention" href="#/notes/garden-plan" data-ref="item:garden-plan">Garden plan</a>',
        '<a class="mention" href="#/notes/garden-plan" data-ref="item:garden-plan">the beds</a>',
        '<a class="mention" href="#/people/ana" data-ref="person:ana">@Ana</a>',
        '<a class="mention" href="#/people/novaks" data-ref="person:novaks">@The Novak family</a>',
        '<a class="mention" href="#/people/acme" data-ref="org:acme">@Acme</a>',
        '<a class="mention" href="#/projects/garden" data-ref="project:garden">Garden</a>',
        '<a class="mention" href="#/places/lake-house" data-ref="place:lake-house">Lake House</a>',
        '<a class="mention" href="#/inbox" data-ref="invoice:12-2024">12/24</a>',
      ].join(" ") +
      "</p>",
  ],
  [
    "unresolved references: broken links, and a number as text",
    "[[Seed list]] [[Seed list|seeds]] @bojan #attic 7/25",
    `<p><a class="broken" href="#/notes" data-broken="Seed list" ${BROKEN}>Seed list</a> <a class="broken" href="#/notes" data-broken="Seed list" ${BROKEN}>seeds</a> ` +
      `<a class="broken" href="#/people" data-broken="@bojan" ${BROKEN}>@bojan</a> <a class="broken" href="#/wiki" data-broken="#attic" ${BROKEN}>#attic</a> 7/25</p>`,
  ],
  [
    "an attachment line shows quietly and ends the paragraph",
    "Before\n![[zelno-attachment:photo-1]]\nafter",
    '<p>Before</p><div class="embed" data-attachment="photo-1">Attachment</div><p>after</p>',
  ],
];

const READ_ONLY = `- [ ] take [[Seed list]] to @bojan at #attic, see [[Garden plan]]`;

describe("reading view", () => {
  const browser = useBrowser();

  async function openView(shown: Partial<Shown> = {}): Promise<Page> {
    const page = await browser.open("/__pages__/reading/");
    await page.waitForFunction(() => "__ZELNO_READING__" in window);
    await show(page, shown);
    return page;
  }

  it("draws each construct with its elements, classes and attributes", async () => {
    const page = await openView();
    const view = page.locator(".prose");
    for (const [name, text, html] of MARKUP) {
      await show(page, { text });
      expect(await view.innerHTML(), name).toBe(html);
    }
    expect(await view.getAttribute("class")).toBe("prose");
    await show(page, { compact: true });
    expect(await view.getAttribute("class")).toBe("prose compact");
  });

  it("calls the toggle handler with the pressed box's line, and keeps focus on the box as the text changes", async () => {
    const text = "Shopping\n\n- [ ] bread\n  - [x] rye\n- [ ] milk";
    const page = await openView({ text });
    const boxes = page.getByRole("checkbox", { name: "Toggle" });
    await boxes.nth(1).click();
    await boxes.nth(2).focus();
    await page.keyboard.press("Space");
    expect(await toggled(page)).toEqual([3, 4]);
    // The view draws the text it is given: its owner flips the box.
    expect(await boxes.nth(2).getAttribute("aria-checked")).toBe("false");
    await show(page, { text: text.replace("- [ ] milk", "- [x] milk") });
    expect(await boxes.nth(2).getAttribute("aria-checked")).toBe("true");
    expect(await isFocused(page, ".task-box >> nth=2")).toBe(true);
  });

  it("read-only, shows unresolved references as text and disables the boxes; without a handler, only the boxes", async () => {
    const page = await openView({ text: READ_ONLY, readonly: true });
    const view = page.locator(".prose");
    const resolved = '<a class="mention" href="#/notes/garden-plan" data-ref="item:garden-plan">Garden plan</a>';
    expect(await view.innerHTML()).toBe(
      `<ul class="tasks"><li class="task">${box(0, false, ' disabled=""')}<span class="task-text">take Seed list to @bojan at #attic, see ${resolved}</span></li></ul>`,
    );
    await show(page, { readonly: false, toggles: false });
    expect(await view.locator("a.broken").allTextContents()).toEqual(["Seed list", "@bojan", "#attic"]);
    expect(await page.getByRole("checkbox", { name: "Toggle" }).isDisabled()).toBe(true);
    // A real press on the box; the pointer does not wait for it to be enabled.
    const at = await page.getByRole("checkbox", { name: "Toggle" }).boundingBox();
    await page.mouse.click((at?.x ?? 0) + 8, (at?.y ?? 0) + 8);
    expect(await toggled(page)).toEqual([]);
  });

  it("offers to create a missing note from its broken link, by pointer and by keyboard, and opens the note it made", async () => {
    const page = await openView({ text: "See [[Seed list]] soon." });
    const link = page.getByRole("link", { name: "Seed list" });
    const menu = page.getByRole("menu");
    const item = menu.getByRole("menuitem", { name: "Create note 'Seed list'" });

    await link.click();
    expect(await item.evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await link.getAttribute("aria-expanded")).toBe("true");
    // A press outside closes it.
    await page.mouse.click(4, 4);
    expect(await menu.count()).toBe(0);

    await link.focus();
    await page.keyboard.press("Enter");
    expect(await item.evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.press("Escape");
    expect(await menu.count()).toBe(0);
    expect(await isFocused(page, "a.broken")).toBe(true);
    expect(await link.getAttribute("aria-expanded")).toBe("false");

    await page.keyboard.press("Enter");
    await page.keyboard.press("Enter");
    const made = page.locator("a.mention", { hasText: "Seed list" });
    await made.waitFor();
    expect(await menu.count()).toBe(0);
    const note = await pageTitled(page, "Seed list");
    expect(note).toMatchObject({ type: "item", title: "Seed list", route: "#/notes/seed-list" });
    expect(await page.evaluate(() => location.hash)).toBe("#/notes/seed-list");
    expect(await made.getAttribute("data-ref")).toBe(note?.id);
    expect(await isFocused(page, "a.mention")).toBe(true);
  });

  it("offers a person for a broken mention, and a project or a place for a broken tag", async () => {
    const page = await openView({ text: "Ask @bojan about #attic." });
    const menu = page.getByRole("menu");
    const items = menu.getByRole("menuitem");
    const focusedItem = () => page.evaluate(() => document.activeElement?.textContent);

    await page.getByRole("link", { name: "#attic" }).click();
    expect(await items.allTextContents()).toEqual(["Create project 'Attic'", "Create place 'Attic'"]);
    for (const [key, label] of [
      ["ArrowDown", "Create place 'Attic'"],
      ["ArrowDown", "Create project 'Attic'"],
      ["ArrowUp", "Create place 'Attic'"],
      ["Home", "Create project 'Attic'"],
      ["End", "Create place 'Attic'"],
    ] as const) {
      await page.keyboard.press(key);
      expect(await focusedItem(), key).toBe(label);
    }
    await page.keyboard.press("Enter");
    await page.locator("a.mention", { hasText: "Attic" }).waitFor();
    expect(await pageTitled(page, "Attic")).toMatchObject({ type: "place", route: "#/places/attic" });
    expect(await page.evaluate(() => location.hash)).toBe("#/places/attic");

    await page.getByRole("link", { name: "@bojan" }).click();
    expect(await items.allTextContents()).toEqual(["Create person 'Bojan'"]);
    await items.first().click();
    await page.locator("a.mention", { hasText: "@Bojan" }).waitFor();
    expect(await pageTitled(page, "Bojan")).toMatchObject({ type: "person", route: "#/people/bojan" });
  });

  it("draws a long note in parts, every block in order and spaced as if in one", async () => {
    const text = Array.from({ length: 45 }, (_, i) => `## Step ${i + 1}\n\nDo thing ${i + 1}.`).join("\n\n");
    const page = await openView({ text });
    await page.locator(".prose:not([aria-busy])").waitFor();
    const found = await page.evaluate(() => {
      // Every part laid out now, keeping the containment that stops margins meeting across parts.
      const sheet = document.styleSheets[document.styleSheets.length - 1] as CSSStyleSheet;
      sheet.insertRule(".prose > .part { content-visibility: visible; contain: layout paint; }", sheet.cssRules.length);
      const view = document.querySelector(".prose") as HTMLElement;
      const headings = [...view.querySelectorAll("h2")];
      return {
        parts: view.querySelectorAll(":scope > .part").length,
        ids: headings.map((h) => h.id),
        texts: [...view.querySelectorAll("p")].map((p) => p.textContent),
        // The space above each heading after the first, which parts must not change.
        gaps: headings.slice(1).map((h) => {
          const above = [...view.querySelectorAll("p")].find((p) => p.textContent === `Do thing ${headings.indexOf(h)}.`) as HTMLElement;
          return Math.round(h.getBoundingClientRect().top - above.getBoundingClientRect().bottom);
        }),
      };
    });
    expect(found.parts).toBeGreaterThan(1);
    expect(found.ids).toEqual(Array.from({ length: 45 }, (_, i) => `h-step-${i + 1}`));
    expect(found.texts).toEqual(Array.from({ length: 45 }, (_, i) => `Do thing ${i + 1}.`));
    expect(new Set(found.gaps)).toEqual(new Set([found.gaps[0]]));
  });

  it("keeps what is on screen in place when a long note is drawn again", async () => {
    const note = (done: number) =>
      Array.from({ length: 200 }, (_, i) => `## Step ${i + 1}\n\n- [${i + 1 === done ? "x" : " "}] do ${i + 1}`).join("\n\n");
    const page = await openView({ text: note(0) });
    const idle = page.locator(".prose:not([aria-busy])");
    await idle.waitFor();
    const settle = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const heading = page.locator("#h-step-150");
    await heading.evaluate((h) => h.scrollIntoView());
    await settle();
    const before = await heading.evaluate((h) => ({ top: h.getBoundingClientRect().top, scroll: window.scrollY }));

    await show(page, { text: note(150) });
    await idle.waitFor();
    await settle();
    expect(await heading.evaluate((h) => ({ top: h.getBoundingClientRect().top, scroll: window.scrollY }))).toEqual(before);
    expect(await page.locator(".task-box[data-line='598']").getAttribute("aria-checked")).toBe("true");
  });

  it("has no serious accessibility findings in light and dark, with a menu open too", async () => {
    const page = await openView({ text: SAMPLE_NOTE });
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((name) => (window as unknown as ReadingWindow).__ZELNO_READING__.theme(name), theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
    await page.getByRole("link", { name: "Seed list" }).click();
    await page.getByRole("menu").waitFor();
    expect(await seriousFindings(page), "menu open").toEqual([]);
  });
});
