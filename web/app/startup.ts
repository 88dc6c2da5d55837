// What the app registers before its root mounts, in the order it must: data features, then
// the screens of each app module, then the op module.
import { execOp, impactOf, opDef } from "../core/index";
import { setOps } from "../frame/registry/op-loader";
import { registerFeature, sealRegistry, ui } from "../frame/registry/registry";
import { registerNotesModule } from "../workspace/notes-module";
import { FEATURES, KERNEL } from "./features";
import { registerOps } from "./ops";

export function startUp(): void {
  // 1–2. The records module, then the main module's features; nothing joins later.
  registerFeature(KERNEL);
  for (const feature of FEATURES) registerFeature(feature);
  sealRegistry();

  // 3. Shared sections of the base unit join with the screens that draw them.

  // 4. App modules, each under its feature's unit: Todos and Calendar come with their screens.
  ui.setUnit("notes");
  registerNotesModule(ui);

  // 5. Reminders join with their scheduler.

  // 6. The op catalog and the loader screens reach it through.
  registerOps();
  setOps(() => Promise.resolve({ execOp, impactOf, opDef }));
}
