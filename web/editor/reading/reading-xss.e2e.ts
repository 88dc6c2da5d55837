import { describe, expect, it } from "vitest";
import { useBrowser } from "../../../tests/harness/browser";
import type { ReadingWindow } from "../../../tests/harness/pages/reading/door";

// Each payload calls the page's `__xss` if it ever runs, in every syntax a note has.
const RUN = "__xss()";
const SCHEMES = [
  `javascript:${RUN}`,
  `JaVaScRiPt:${RUN}`,
  ` javascript:${RUN}`,
  `java\tscript:${RUN}`,
  `java\nscript:${RUN}`,
  `&#106;avascript:${RUN}`,
  `&#x6A;avascript&colon;${RUN}`,
  `%6Aavascript:${RUN}`,
  `\\javascript:${RUN}`,
  `data:text/html,<script>${RUN}</script>`,
  `DATA:text/html;base64,PHNjcmlwdD5fX3hzcygpPC9zY3JpcHQ+`,
  `vbscript:${RUN}`,
  `VBScript:${RUN}`,
  `\njavascript:${RUN}`,
];
const MARKUP = [
  `<script>${RUN}</script>`,
  `<img src=x onerror="${RUN}">`,
  `<svg onload=${RUN}>`,
  `<iframe src="javascript:${RUN}"></iframe>`,
  `<iframe srcdoc="<script>${RUN}</script>">`,
  `<object data="javascript:${RUN}"></object>`,
  `<style>body{background:url("javascript:${RUN}")}</style>`,
  `<form action="javascript:${RUN}"><button>go</button></form>`,
  `<div style="width:expression(${RUN})" onclick="${RUN}">x</div>`,
  `<a href="javascript:${RUN}">a</a>`,
  `<details open ontoggle=${RUN}>`,
  `<input autofocus onfocus=${RUN}>`,
  `<body onload=${RUN}>`,
  `<video><source onerror=${RUN}></video>`,
  `<math><mi xlink:href="javascript:${RUN}">m</mi></math>`,
  `<base href="javascript:${RUN}//">`,
  `<meta http-equiv="refresh" content="0;url=javascript:${RUN}">`,
  `<!--<img src=x onerror=${RUN}>-->`,
  `&lt;script&gt;${RUN}&lt;/script&gt;`,
];

function corpus(): string {
  const lines: string[] = ["# Hostile note", ""];
  for (const scheme of SCHEMES) {
    lines.push(`[link](${scheme}) ![image](${scheme}) [[${scheme}]] [[Garden plan|${scheme}]] [t](https://ok.example "${scheme}")`, "");
  }
  for (const tag of MARKUP) {
    lines.push(
      tag,
      "",
      `Inline ${tag} and **${tag}** and \`${tag}\` and [${tag}](https://ok.example) and ![${tag}](https://ok.example/i.png)`,
      "",
      `[[${tag}]] [[Garden plan|${tag}]] [[Seed ${tag}|${tag}]] @ana${tag} #garden${tag} 12/24${tag}`,
      "",
      `https://ok.example/?q=${tag} https://ok.example/${tag}`,
      "",
      `## ${tag}`,
      "",
      `> [!NOTE] ${tag}`,
      `> ${tag}`,
      "",
      `> [!${tag}] x`,
      "",
      `- [ ] ${tag}`,
      `- [${tag}](javascript:${RUN})`,
      "",
      `| ${tag} | [c](javascript:${RUN}) |`,
      "|---|---|",
      `| ${tag} | \`${tag}\` |`,
      "",
      "```html",
      tag,
      "```",
      "",
    );
  }
  lines.push(`@" onmouseover="${RUN} #" onmouseover="${RUN} [[" onmouseover="${RUN}]]`, "");
  lines.push(`[x](https://ok.example/"onmouseover="${RUN}) <https://ok.example/<script>${RUN}</script>> javascript:${RUN}`, "");
  return lines.join("\n");
}

// Every attribute name the view may write.
const ALLOWED = [
  "id",
  "class",
  "href",
  "target",
  "rel",
  "start",
  "type",
  "role",
  "tabindex",
  "disabled",
  "scope",
  "aria-label",
  "aria-checked",
  "aria-haspopup",
  "aria-expanded",
  "data-ref",
  "data-broken",
  "data-line",
  "data-attachment",
];

describe("reading view against hostile notes", () => {
  const browser = useBrowser();

  it("runs nothing, makes no active element and links only where it may", async () => {
    const page = await browser.open("/__pages__/reading/", [
      "window.__xssCalls = 0; window.__xss = () => { window.__xssCalls += 1; };",
    ]);
    await page.waitForFunction(() => "__ZELNO_READING__" in window);
    const text = corpus();
    await page.evaluate((t) => (window as unknown as ReadingWindow).__ZELNO_READING__.show({ text: t }), text);

    const found = await page.evaluate((allowed) => {
      const view = document.querySelector(".prose") as HTMLElement;
      const elements = [...view.querySelectorAll("*")];
      return {
        active: [...view.querySelectorAll("script, img, iframe, object, svg, style, form, embed, base, meta, link, input, video, math")].map(
          (el) => el.tagName,
        ),
        attributes: [...new Set(elements.flatMap((el) => el.getAttributeNames()).filter((name) => !allowed.includes(name)))],
        hrefs: [...view.querySelectorAll("[href]")].map((el) => el.getAttribute("href") ?? "").filter((href) => !/^(#\/|https?:|mailto:)/.test(href)),
        text: view.textContent ?? "",
      };
    }, ALLOWED);
    expect(found.active).toEqual([]);
    expect(found.attributes).toEqual([]);
    expect(found.hrefs).toEqual([]);
    // The payloads are there, as text.
    expect(found.text).toContain(`<img src=x onerror="${RUN}">`);
    expect(found.text).toContain(`<script>${RUN}</script>`);

    // Links inside the app may be followed and broken ones open their menu: one of each kind.
    const kinds = await page.evaluate(() => {
      const seen = new Map<string, number>();
      document.querySelectorAll('.prose a[href^="#/"]').forEach((a, i) => {
        const kind = `${a.className} ${a.getAttribute("href")}`;
        if (!seen.has(kind)) seen.set(kind, i);
      });
      return [...seen.values()];
    });
    expect(kinds.length).toBeGreaterThan(3);
    for (const i of kinds) {
      await page.locator('.prose a[href^="#/"]').nth(i).click();
      if (await page.getByRole("menu").count()) await page.keyboard.press("Escape");
    }
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    expect(await page.evaluate(() => (window as unknown as { __xssCalls: number }).__xssCalls)).toBe(0);
  });
});
