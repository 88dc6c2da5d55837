import { describe, expect, it } from "vitest";
import { extractLinkTokens } from "./link-tokens";

/** Tokens as `raw@start` with kind and key, the shape these cases care about. */
const found = (body: string) => extractLinkTokens(body).map((t) => `${t.kind} ${t.key} ${t.raw}@${t.start}`);

describe("extractLinkTokens", () => {
  it("gives every field of each kind, with offsets in the whole body", () => {
    const body = "intro\n[[ Garden |the plot]] @Ana-- #Home- 7/24";
    expect(extractLinkTokens(body)).toEqual([
      { kind: "wikilink", raw: "[[ Garden |the plot]]", key: "page:garden", target: "Garden", label: "the plot", start: 6, end: 27 },
      { kind: "mention", raw: "@Ana--", key: "person:ana", target: "ana", start: 28, end: 34 },
      { kind: "tag", raw: "#Home-", key: "tag:home", target: "home", start: 35, end: 41 },
      { kind: "invoice", raw: "7/24", key: "invoice:7/2024", target: "7/2024", start: 42, end: 46 },
    ]);
  });

  it.each<[string, string, string[]]>([
    ["a wikilink's key folds as titles do", "[[Đakovo]]", ["wikilink page:dakovo [[Đakovo]]@0"]],
    ["blank targets are skipped", "[[ ]] [[a]]", ["wikilink page:a [[a]]@6"]],
    ["a bracket before a wikilink is skipped", "[[[a]]", ["wikilink page:a [[a]]@1"]],
    ["attachment references are never emitted, nor what they hold", "[[zelno-attachment:x]] [[ZELNO-ATTACHMENT:y|#t]]", []],
    ["an embed line is not a reference", "![[zelno-attachment:abc]]", []],
    ["a mention after a word character, @, ., &, / or - is skipped", "a@b @@c .@d &@e /@f -@g", []],
    ["a mention after other punctuation counts", "(@ana) ,@bor", ["mention person:ana @ana@1", "mention person:bor @bor@8"]],
    ["a mention after a letter beyond ASCII counts here", "é@ana", ["mention person:ana @ana@1"]],
    ["a tag after a word character, #, &, / or - is skipped", "a#b ##c &#d /#e -#f", []],
    ["a heading's # is not a tag", "# Title #real", ["tag tag:real #real@8"]],
    ["a number after a word character, / or . is skipped", "a1/24 1/2/24 v1.2/24", []],
    ["a number followed by a letter or / is skipped", "1/24x 1/24/", []],
    ["a four-digit year", "(12/2025)", ["invoice invoice:12/2025 12/2025@1"]],
  ])("%s", (_, body, expected) => {
    expect(found(body)).toEqual(expected);
  });

  it.each<[string, string, string[]]>([
    ["code spans are skipped", "`@no` @yes ``#no ` #no`` #yes", ["mention person:yes @yes@6", "tag tag:yes #yes@25"]],
    ["an unclosed run leaves the rest scanned", "``@a `#b` @c", ["mention person:a @a@2", "mention person:c @c@10"]],
    ["fenced lines are skipped", "@a\n```\n@b\n```\n@c", ["mention person:a @a@0", "mention person:c @c@14"]],
    ["a fence closes only on a run as long", "~~~~\n~~~\n@a\n~~~~\n@b", ["mention person:b @b@17"]],
    ["an unclosed fence hides the rest", "```\n@a\n\n@b", []],
    ["a fence indented four spaces is no fence", "    ```\n@a", ["mention person:a @a@8"]],
  ])("%s", (_, body, expected) => {
    expect(found(body)).toEqual(expected);
  });

  it("counts offsets over CRLF line ends as they stand", () => {
    const body = "a\r\n@ana\r\n#t";
    expect(extractLinkTokens(body).map((t) => body.slice(t.start, t.end))).toEqual(["@ana", "#t"]);
  });
});
