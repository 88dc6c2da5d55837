// Every op the app runs, registered from this one place: the data core's and each feature's.
import { registerCoreOps } from "../core/index";

export function registerOps(): void {
  registerCoreOps();
}
