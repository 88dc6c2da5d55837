import { describe, expect, it } from "vitest";
import { createPaneHistory, type SkipEntry } from "./pane-history";

// A script is a list of steps: "A" shows A in the pane; "<" and ">" press back and forward and
// name what they land on ("<A", ">C", or "<-" when nothing is left to go to).
// "skip X Y" makes back and forward pass over X and Y from then on.
function play(script: string): void {
  const history = createPaneHistory();
  let skipped = new Set<string>();
  const skip: SkipEntry = (id) => skipped.has(id);
  for (const step of script.split(/\s*,\s*/)) {
    if (step.startsWith("skip")) skipped = new Set(step.split(" ").slice(1));
    else if (step[0] === "<" || step[0] === ">") {
      const want = step.slice(1) === "-" ? null : step.slice(1);
      const before = history.current;
      const can = step[0] === "<" ? history.canBack(skip) : history.canForward(skip);
      const got = step[0] === "<" ? history.back(skip) : history.forward(skip);
      expect(got, step).toBe(want);
      expect(can, `can ${step}`).toBe(want !== null);
      expect(history.current, `after ${step}`).toBe(want ?? before);
    } else history.push(step);
  }
}

describe("pane history", () => {
  it.each([
    ["back and forward walk the shown tabs", "A, B, C, <B, <A, <-, >B, >C, >-"],
    ["nothing to walk before anything is shown", "<-, >-"],
    ["a single entry has nowhere to go", "A, <-, >-"],
    ["showing a tab after going back cuts off the forward part", "A, B, C, <B, D, >-, <B, <A"],
    ["showing the current tab again keeps the forward part", "A, B, C, <B, B, >C"],
    ["showing the same tab twice makes one entry", "A, A, B, <A, <-"],
    ["back passes over tabs now shown elsewhere or gone", "A, B, C, D, skip C B, <A, >D"],
    ["forward passes over them too", "A, B, C, D, <C, <B, <A, skip B C, >D"],
    ["with every earlier entry skipped, back stays put", "A, B, C, skip A B, <-, skip, <B"],
    ["an entry equal to the shown tab is passed over", "A, B, A, <B, <A, >B, >A, skip B, <-"],
  ])("%s", (_, script) => play(script));

  it("keeps the last 100 entries", () => {
    const history = createPaneHistory();
    for (let i = 1; i <= 150; i++) history.push(`note:${i}`);
    let oldest = history.current;
    while (history.canBack()) oldest = history.back();
    expect(oldest).toBe("note:51");
    history.push("note:new");
    expect(history.canForward()).toBe(false);
    expect(history.back()).toBe("note:51");
  });
});
