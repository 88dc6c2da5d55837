import { describe, expect, it } from "vitest";
import { classifyHref, parseInline } from "./inline-parser";
import type { Inline } from "./tree";

const text = (v: string): Inline => ({ t: "text", v });
const code = (v: string): Inline => ({ t: "code", v });
const em = (...c: Inline[]): Inline => ({ t: "em", c });
const strong = (...c: Inline[]): Inline => ({ t: "strong", c });
const del = (...c: Inline[]): Inline => ({ t: "del", c });
const link = (href: string, external: boolean, ...c: Inline[]): Inline => ({ t: "link", href, external, c });
const mention = (handle: string): Inline => ({ t: "mention", handle, key: `person:${handle}` });
const tag = (name: string): Inline => ({ t: "tag", tag: name, key: `tag:${name}` });

describe("parseInline", () => {
  it.each<[string, string, Inline[]]>([
    // escapes
    ["an escaped marker is text", "\\*a\\* \\[[x]] \\#t", [text("*a* [[x]] #t")]],
    ["any other backslash is text", "a\\b \\", [text("a\\b \\")]],
    // code spans
    ["a code span", "a `b*c*` d", [text("a "), code("b*c*"), text(" d")]],
    ["a span closes only at a run of the same length", "``a`b``", [code("a`b")]],
    ["one space each side goes", "`` `a` ``", [code("`a`")]],
    ["a space on one side only stays", "` a`", [code(" a")]],
    ["unclosed backticks are text", "``a` b", [text("``a` b")]],
    // images
    ["an image is a link labelled with its alt", "![photo](https://x.org/p.png)", [link("https://x.org/p.png", true, text("photo"))]],
    ["an image without alt is labelled image", "![](https://x.org/p.png)", [link("https://x.org/p.png", true, text("image"))]],
    ["an image with a refused url is its alt", "![a](javascript:alert) b", [text("a b")]],
    ["an image without alt and a refused url is the word image", "![](vbscript:x)", [text("image")]],
    ["an image with a title is no image", '![a](https://x "t")', [text("!"), link("https://x", true, text("a"))]],
    // wikilinks
    ["a wikilink", "see [[ Garden plan ]]", [text("see "), { t: "wikilink", target: "Garden plan", key: "page:garden plan" }]],
    ["a wikilink with a label", "[[Đakovo|the town]]", [{ t: "wikilink", target: "Đakovo", key: "page:dakovo", label: "the town" }]],
    ["a blank target is text", "[[  ]]", [text("[[  ]]")]],
    ["a target with a bracket is text", "[[a[b]]", [text("[[a[b]]")]],
    ["a bracket before a wikilink stays text", "[[[a]]", [text("["), { t: "wikilink", target: "a", key: "page:a" }]],
    ["an attachment reference stays text, #tags in it too", "x [[zelno-attachment:a1|#t]] y", [text("x [[zelno-attachment:a1|#t]] y")]],
    // links
    ["a link", "[site](https://e.org/a)", [link("https://e.org/a", true, text("site"))]],
    ["an internal link", "[here](#/notes/a)", [link("#/notes/a", false, text("here"))]],
    ["a mailto link", "[mail](mailto:a@b.c)", [link("mailto:a@b.c", false, text("mail"))]],
    ["a title is ignored", '[t](https://e.org "Title")', [link("https://e.org", true, text("t"))]],
    ["link text is parsed", "[**b** @ana](https://e.org)", [link("https://e.org", true, strong(text("b")), text(" "), mention("ana"))]],
    ["a refused url keeps the parsed text", "[x](ftp://host/file)", [text("x")]],
    ["a refused url keeps markup of the text", "[*x*](data:text/html,hi) y", [em(text("x")), text(" y")]],
    ["a url with a space is no link", "[a](b c)", [text("[a](b c)")]],
    ["empty link text is no link", "[](https://e.org)", [text("[]("), link("https://e.org", true, text("https://e.org")), text(")")]],
    // bare urls
    ["a bare url", "go to https://e.org/a?b=c now", [text("go to "), link("https://e.org/a?b=c", true, text("https://e.org/a?b=c")), text(" now")]],
    ["trailing punctuation is left out", "(see http://e.org/a).", [text("(see "), link("http://e.org/a", true, text("http://e.org/a")), text(").")]],
    ["a url after a word character is text", "xhttps://e.org", [text("xhttps://e.org")]],
    ["a scheme alone is text", "http://.", [text("http://.")]],
    ["an upper-case scheme is not bare", "HTTPS://e.org", [text("HTTPS://e.org")]],
    // mentions
    ["a mention in parentheses", "(@ana)", [text("("), mention("ana"), text(")")]],
    ["a mention after a word character is text", "ana@mail.com", [text("ana@mail.com")]],
    ["a mention after a dot or @ is text", ".@ana @@bor", [text(".@ana @@bor")]],
    ["a mention is lower case without trailing hyphens", "@Ana-Marija--!", [mention("ana-marija"), text("!")]],
    ["a mention may start with a digit", "@3d", [mention("3d")]],
    // tags
    ["a tag at the start", "#garden", [tag("garden")]],
    ["a tag after a word character, & or / is text", "a#b &#39; x/#y", [text("a#b &#39; x/#y")]],
    ["a tag needs a letter first", "#1 #-a", [text("#1 #-a")]],
    ["a tag is lower case without trailing hyphens", "#Garden-", [tag("garden")]],
    ["letters beyond ASCII", "#čaj", [tag("čaj")]],
    // number references
    ["a number with a two-digit year", "12/24", [{ t: "invoice", no: 12, year: 2024, raw: "12/24", key: "invoice:12/2024" }]],
    ["a number with a four-digit year", "no 7/2023.", [text("no "), { t: "invoice", no: 7, year: 2023, raw: "7/2023", key: "invoice:7/2023" }, text(".")]],
    ["a version number is text", "v1.2/24", [text("v1.2/24")]],
    ["a number after a letter is text", "a12/24", [text("a12/24")]],
    ["four digits before the slash are text", "1234/24", [text("1234/24")]],
    ["a three-digit year is text", "12/245", [text("12/245")]],
    ["a date-like run is text", "1/2/24", [text("1/2/24")]],
    ["a year followed by a letter is text", "12/24x", [text("12/24x")]],
    // emphasis
    ["single * is emphasis", "*a*", [em(text("a"))]],
    ["single _ is emphasis", "_italic_", [em(text("italic"))]],
    ["double * is strong", "**a**", [strong(text("a"))]],
    ["double _ is strong", "__init__", [strong(text("init"))]],
    ["~~ strikes", "~~struck~~", [del(text("struck"))]],
    ["a single ~ is text", "~single~", [text("~single~")]],
    ["_ inside a word is text", "snake_case_word", [text("snake_case_word")]],
    ["_ closing before a word character does not close", "_a_b", [text("_a_b")]],
    ["an opener before a space does not open", "* a*", [text("* a*")]],
    ["a closer after a space does not close", "*a *", [text("*a *")]],
    ["a double opener before a space does not open", "** a", [text("** a")]],
    ["a run of four is text", "****", [text("****")]],
    ["an escaped closer does not close", "*a\\* b*", [em(text("a* b"))]],
    ["strong inside emphasis", "*a **b** c*", [em(text("a "), strong(text("b")), text(" c"))]],
    ["emphasis inside strong", "***x***", [strong(em(text("x")))]],
    ["an unmatched double is text", "**a*", [text("**a*")]],
  ])("%s", (_, source, expected) => {
    expect(parseInline(source)).toEqual(expected);
  });

  it("keeps emphasis characters as text from depth 4", () => {
    expect(parseInline("*a* ~~b~~", 4)).toEqual([text("*a* ~~b~~")]);
    expect(parseInline("*a*", 3)).toEqual([em(text("a"))]);
  });

  it("keeps link text as one text node from depth 4", () => {
    expect(parseInline("[*a*](https://e.org)", 4)).toEqual([link("https://e.org", true, text("*a*"))]);
  });

  it("nests emphasis four deep, then reads the rest as text", () => {
    expect(parseInline("*a _b **c __d ~~e~~__**_*")).toEqual([
      em(text("a "), em(text("b "), strong(text("c "), strong(text("d ~~e~~"))))),
    ]);
  });

  it.each([
    ["an empty string", ""],
    ["anything but a string", 5 as unknown as string],
  ])("gives nothing for %s", (_, source) => {
    expect(parseInline(source)).toEqual([]);
  });
});

describe("classifyHref", () => {
  it.each<[string, { href: string; external: boolean } | null]>([
    ["#/notes/a", { href: "#/notes/a", external: false }],
    ["  https://e.org  ", { href: "https://e.org", external: true }],
    ["HTTP://E.ORG", { href: "HTTP://E.ORG", external: true }],
    ["MailTo:a@b.c", { href: "MailTo:a@b.c", external: false }],
    ["javascript:alert(1)", null],
    ["JaVaScRiPt:alert(1)", null],
    [" java\tscript:x", null],
    ["data:text/html,x", null],
    ["vbscript:x", null],
    ["ftp://host", null],
    ["#notes", null],
    ["/notes", null],
    ["", null],
  ])("%j", (url, expected) => {
    expect(classifyHref(url)).toEqual(expected);
  });
});
