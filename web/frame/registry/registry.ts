// This page's registries: features and screens register here once, while the main module runs.
import { createFeatureRegistry } from "./feature-registry";
import { createUiRegistry } from "./ui-registry";

const features = createFeatureRegistry();

export const registerFeature = features.registerFeature;
export const sealRegistry = features.sealRegistry;
export const typeOf = features.typeOf;
export const timelines = features.timelines;
export const statPart = features.statPart;

export const ui = createUiRegistry();
