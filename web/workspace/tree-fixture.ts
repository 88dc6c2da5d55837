// A small Notes tree for the tree tests: titles that sort differently in Slovenian, a note
// titled by its body, stamps that tie, an archived note and a folder in manual order.
import { folder, note } from "../core/ops/test-vault";
import { buildVaultState, type VaultRecord, type VaultState } from "../core/index";

const day = (d: number) => `2026-03-0${d}T09:00:00`;

export function treeRecords(): VaultRecord[] {
  return [
    folder("folder:vault", { title: "Vault", role: "inbox", locked: true, dir: "inbox" }),
    folder("folder:cesta", { title: "Cesta", parent: "folder:vault", created: day(3), updated: day(5) }),
    folder("folder:cebele", { title: "Čebele", parent: "folder:vault", created: day(4), updated: day(2) }),
    folder("folder:panj", { title: "Panj", parent: "folder:cebele" }),
    folder("folder:delo", {
      title: "Delo",
      parent: "folder:vault",
      updated: day(3),
      zelnoOrder: ["note:z", "folder:sub", "note:gone", "note:x"],
    }),
    folder("folder:sub", { title: "Sub", parent: "folder:delo" }),
    folder("folder:wiki", { title: "Wiki own", tree: "wiki" }),
    note("note:cvet", "folder:vault", { title: "Cvet", updated: day(6), created: day(1) }),
    note("note:dan", "folder:vault", { title: "Dan", updated: day(4), created: day(4) }),
    note("note:eva", "folder:vault", { title: "Eva", updated: day(4), created: day(1) }),
    note("note:caj", "folder:vault", { title: "Tea", body: { folder: "folder:vault", title: "Čaj" }, updated: day(2), created: day(5) }),
    note("note:old", "folder:vault", { title: "Old", archived: day(3) }),
    note("note:matica", "folder:panj", { title: "Matica" }),
    note("note:x", "folder:delo", { title: "Xylo", updated: day(7) }),
    note("note:y", "folder:delo", { title: "Ypsilon", updated: day(8) }),
    note("note:z", "folder:delo", { title: "Zadnja" }),
  ];
}

export function treeState(): VaultState {
  return buildVaultState(treeRecords(), [], 1);
}
