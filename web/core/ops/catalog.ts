// The ops of the engine itself, and those of other editions whose definitions exist so that
// every edition shares one catalog. The app registers them with every feature's ops.
import { OpError } from "../records/op-error";
import { bulkExec } from "./bulk";
import type { OpDefinition } from "./types";
import { redoExec, undoExec } from "./undo";

type Elsewhere = Omit<OpDefinition, "exec">;

const ELSEWHERE: readonly Elsewhere[] = [
  { name: "proposal.create", label: "Propose", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake", "import"], ids: ["id"] },
  { name: "proposal.classify", label: "Classify", mode: "offline", undoable: true, roles: ["web", "cli"] },
  { name: "proposal.approve", label: "Approve", mode: "online", protected: true, undoable: true, roles: ["web", "cli"] },
  { name: "proposal.reject", label: "Reject", mode: "offline", undoable: true, roles: ["web", "cli"] },
  { name: "settings.set", label: "Change settings", mode: "online", protected: true, undoable: true, roles: ["web", "cli"] },
  { name: "manual.apply", label: "Edited outside Kora", mode: "online", undoable: false, roles: ["rule"] },
  { name: "agent.apply", label: "Agent change", mode: "online", undoable: true, roles: ["agent-intake", "wiki-intake"] },
];

export const ENGINE_OPS: readonly OpDefinition[] = [
  { name: "undo", label: "Undo", mode: "offline", undoable: false, roles: ["web", "cli"], exec: undoExec },
  { name: "redo", label: "Redo", mode: "offline", undoable: false, roles: ["web", "cli"], exec: redoExec },
  { name: "view.bulk", label: "Change several", mode: "offline", undoable: true, roles: ["web", "cli"], exec: bulkExec(false) },
  { name: "view.bulkOnline", label: "Change several", mode: "online", undoable: true, roles: ["web", "cli"], exec: bulkExec(true) },
  ...ELSEWHERE.map((def) => ({
    ...def,
    exec: () => {
      throw new OpError("forbidden", `${def.name} isn't available in Orlu Notes`);
    },
  })),
];
