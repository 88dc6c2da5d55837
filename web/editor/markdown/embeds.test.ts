import { describe, expect, it } from "vitest";
import { parseMarkdown } from "./block-parser";
import { embedText, findEmbeds } from "./embeds";

describe("embed lines", () => {
  it("writes the line an attachment is placed with", () => {
    expect(embedText("att:1_x-2")).toBe("![[zelno-attachment:att:1_x-2]]");
  });

  it("finds each whole line with its offsets", () => {
    const body = `a\n${embedText("one")}\n\n${embedText("two")}`;
    expect(findEmbeds(body)).toEqual([
      { id: "one", start: 2, end: 27 },
      { id: "two", start: 29, end: 54 },
    ]);
    expect(body.slice(2, 27)).toBe(embedText("one"));
  });

  it.each([
    ["inside a fence", `\`\`\`\n${embedText("a")}\n\`\`\``],
    ["with a space before it", ` ${embedText("a")}`],
    ["with text after it", `${embedText("a")} b`],
    ["inside a quote", `> ${embedText("a")}`],
    ["with an id of 101 characters", embedText("a".repeat(101))],
    ["with an empty id", embedText("")],
    ["with a character outside the id alphabet", embedText("a.b")],
  ])("finds none %s", (_, body) => {
    expect(findEmbeds(body)).toEqual([]);
  });

  it("ends a line before its CR", () => {
    expect(findEmbeds(`x\r\n${embedText("a")}\r\ny`)).toEqual([{ id: "a", start: 3, end: 26 }]);
  });

  it("agrees with the block parser about which lines are embeds", () => {
    const body = [
      embedText("top"),
      "```",
      embedText("fenced"),
      "```",
      "- item",
      embedText("after-item"),
      "> quote",
      embedText("after-quote"),
      "a | b",
      "--|--",
      embedText("after-table"),
      "~~~~",
      "~~~",
      embedText("still-fenced"),
      "~~~~",
      `  ${embedText("indented")}`,
      "- item",
      "  ```",
      "",
      embedText("after-a-child-fence"),
      "c | d",
      "--|--",
      "```|",
      embedText("after-a-fence-like-row"),
      "```",
      embedText("fenced-again"),
    ].join("\n");
    const blocks = parseMarkdown(body).flatMap((b) => (b.t === "embed" ? [b.id] : []));
    expect(findEmbeds(body).map((e) => e.id)).toEqual(blocks);
    expect(blocks).toEqual(["top", "after-item", "after-quote", "after-table", "after-a-child-fence", "after-a-fence-like-row"]);
  });
});
