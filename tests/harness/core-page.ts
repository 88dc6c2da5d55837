// The data core as a page script, for browser tests and benchmarks of the store: real
// IndexedDB, Web Crypto and Web Locks, with the ops those tests need.
import * as core from "../../web/core";
import { defineStoreTestOps } from "./store-test-ops";
import { generateVault } from "../../bench/generate-vault";

defineStoreTestOps();

Object.assign(window, { core, generateVault });
