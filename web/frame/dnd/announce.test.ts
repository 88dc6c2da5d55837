import { describe, expect, it } from "vitest";
import { createAnnouncer, REPEAT_MS } from "./announce";

describe("announcements", () => {
  it.each([
    ["the same text again at once", [["Picked up Plan", 0], ["Picked up Plan", 10]], ["Picked up Plan"]],
    ["the same text just inside the window", [["Trash", 0], ["Trash", REPEAT_MS - 1]], ["Trash"]],
    ["the same text once the window has passed", [["Trash", 0], ["Trash", REPEAT_MS]], ["Trash", "Trash"]],
    ["another text in between", [["Trash", 0], ["Later", 100], ["Trash", 200]], ["Trash", "Later", "Trash"]],
    ["nothing to say", [["", 0]], []],
  ] as const)("%s", (_case, steps, said) => {
    let clock = 0;
    const spoken: string[] = [];
    const announcer = createAnnouncer((text) => spoken.push(text), () => clock);
    for (const [text, at] of steps) {
      clock = at;
      announcer.announce(text);
    }
    expect(spoken).toEqual(said);
  });
});
