import { describe, expect, it } from "vitest";
import { addIds } from "./ids";

const GENERATED = "[0-9a-hjkmnp-tv-z]{26}";

describe("addIds", () => {
  it.each([
    ["page.create", ["id", "boundFolderId"], { type: "place" }, { id: `^place:${GENERATED}$`, boundFolderId: `^folder:${GENERATED}$` }],
    ["page.create", ["id", "boundFolderId"], { type: "topic" }, { id: `^topic:${GENERATED}$` }],
    ["folder.create", ["id"], {}, { id: `^folder:${GENERATED}$` }],
    ["todo.add", ["id"], {}, { id: `^todo:${GENERATED}$` }],
    ["note.meeting", ["id"], {}, { id: `^note:${GENERATED}$` }],
    ["event.create", ["id"], {}, { id: `^event:${GENERATED}$` }],
    ["proposal.create", ["id"], {}, { id: `^proposal:${GENERATED}$` }],
    ["time.add", ["id"], {}, { id: `^timeentry:${GENERATED}$` }],
    ["item.create", ["id"], {}, { id: `^${GENERATED}$` }],
    ["todo.toggle", ["nextId"], {}, { nextId: `^todo:${GENERATED}$` }],
    ["invoice.issue", ["newId"], {}, { newId: `^invoice:${GENERATED}$` }],
    ["x.y", ["other"], {}, { other: `^${GENERATED}$` }],
  ])("%s gets %j", (op, names, args, patterns) => {
    const out = addIds(op, names, args);
    expect(Object.keys(out).filter((k) => !(k in args)).sort()).toEqual(Object.keys(patterns).sort());
    for (const [name, pattern] of Object.entries(patterns)) expect(out[name]).toMatch(new RegExp(pattern));
  });

  it("keeps ids the caller gave, and the arguments object when nothing is added", () => {
    const args = { id: "todo:mine" };
    expect(addIds("todo.add", ["id"], args)).toBe(args);
    expect(addIds("todo.add", undefined, args)).toBe(args);
  });
});
