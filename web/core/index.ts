export {
  addDays,
  addMinutes,
  addMonths,
  countToTimestamp,
  daysBetween,
  daysInMonth,
  firstOfMonth,
  makeDay,
  minutesOfTime,
  parseCount,
  timeOfMinutes,
  validDay,
  weekday,
  weekStart,
} from "./dates/dates";
export {
  DAY_RANGE_ORDER_MESSAGE,
  DAY_RANGE_TYPE_MESSAGE,
  parseDay,
  parseDayRange,
  parseMonth,
  parseTime,
  weekdayLookup,
  type DayRangeResult,
} from "./dates/date-parse";
export {
  dailyNoteTitle,
  dayLabel,
  dayRangeLabel,
  durationLabel,
  headingDayLabel,
  longDate,
  monthLabel,
  numericDate,
  relativeDay,
  shortPastDay,
} from "./dates/date-labels";
export { nextOccurrence, type Occurrence } from "./dates/partial-date";
export { newId, typeOfId, idRest, isRecordId, ID_PATTERN, ID_ALPHABET } from "./records/ids";
export { normaliseText } from "./records/text";
export { slugify, uniqueSlug, slugFamily } from "./records/slug";
export { contentHash } from "./records/hash";
export { structurallyEqual } from "./records/equal";
export { OpError, isOpError, type OpErrorCode } from "./records/op-error";
export { COLOURS, type Colour } from "./records/colours";
export { TIMESTAMP_PATTERN, DAY_PATTERN, isCalendarDay, isPartialDate } from "./dates/date-forms";
export * from "./records/records";
export { notePropertiesProblem, type NoteProperty } from "./records/properties";
export {
  TYPE_DEFINITIONS,
  PAGE_TYPES,
  typeDefinition,
  isPage,
  isKind,
  itemKind,
  noteTitle,
  noteSlug,
  recordRoute,
  displayTitle,
  shortName,
  type TypeDefinition,
} from "./records/record-types";
export { RELATIONS, relationTargets, type RelationDefinition } from "./records/relations";
export { folderAncestors, MAX_FOLDER_DEPTH } from "./records/folder-chain";
export { mergeActivity, MAX_ACTIVITY, type ActivityEntry } from "./document/activity";
export { cleanPrefs, type Prefs } from "./document/prefs";
export { checkNotebook, RESOURCE_ID_PATTERN, type Notebook, type Attachment, type Bookmark } from "./document/notebook";
export { normaliseRootFolder } from "./document/root-folder";
export { defaultDocument } from "./document/default-document";
export { upgradeVersion1 } from "./document/upgrade";
export {
  validateDocument,
  loadDocument,
  VaultFormatError,
  type VaultDocument,
  type VaultMeta,
  type LoadedDocument,
} from "./document/document";
export {
  VaultState,
  buildVaultState,
  applyChanges,
  emptyVaultState,
  type Change,
  type InboundLink,
  type TitleLookup,
} from "./state/vault-state";
export type {
  Actor,
  OpCall,
  OpArgs,
  OpResult,
  OpToast,
  ExecResult,
  ExecEnvironment,
  OpDefinition,
  OpContext,
  OpMode,
  OpRole,
  PatchOptions,
} from "./ops/types";
export { defineOp, defineOps, opDef } from "./ops/define";
export { ENGINE_OPS } from "./ops/catalog";
export { CORE_OPS, registerCoreOps } from "./ops/register";
export { rankBetween, ranksBetween, validRank } from "./folders/ranks";
export {
  folderCount,
  folderName,
  folderPath,
  isFolder,
  isInside,
  pagesOf,
  pageTypeOf,
  placementOf,
  SL_COLLATOR,
  subfolders,
  topFolders,
  treeOrder,
  type FolderTree,
} from "./folders/folder-queries";
export {
  deleteCheck,
  moveCheck,
  nameCheck,
  renameCheck,
  ROLE_SENTENCES,
  typeCheck,
  uniqueDir,
  uniqueName,
} from "./folders/folder-checks";
export { moveTargets, type MoveTarget } from "./folders/move-targets";
export { deletePlan, type DeletePlan } from "./folders/delete-plan";
export { cleanTitle, hasBody, isPageLike, pageTitle } from "./pages/pages";
export { MAX_TITLE_LENGTH, titleCheck, titleRefusal } from "./pages/title-check";
export { notesFingerprint } from "./pages/notes-fingerprint";
export { deleteRefusal, isOutsideEvent } from "./pages/deletable";
export { IMPORT_PATH_MESSAGE, importPathSegments } from "./pages/import-path";
export { leastUsedColour } from "./pages/page-defaults";
export { execOp } from "./ops/exec";
export { actorLabel, ownerActor, RULE_ACTOR } from "./ops/actor";
export { setItemRewrite, type ItemRewrite, type PlannedCall } from "./ops/rewrite";
export {
  newKey,
  deriveKey,
  deviceKey,
  seal,
  sealText,
  parseSealed,
  unseal,
  APP_KIND,
  MAX_PASSPHRASE,
  MIN_PASSPHRASE,
  type SealedVault,
  type VaultKey,
} from "./vault/sealed-vault";
export {
  deleteReplaced,
  openStore,
  readCurrent,
  readDeviceAccess,
  readReplaced,
  replaceCurrent,
  setDeviceAccess,
  writeCurrent,
  type DeviceAccess,
  type ReplacedVault,
} from "./vault/vault-store";
export {
  createLocalBackend,
  LocalBackend,
  type Coordination,
  type LocalBackendOptions,
  type ReloadEvent,
} from "./vault/local-backend";
export type { SubmitAnswer, VaultBackend } from "./vault/backend";
export {
  VaultSession,
  createUnprotected,
  createProtected,
  openAutomatically,
  openWithPassphrase,
  type Opened,
} from "./vault/vault-gate";
export { lockCoordination, VAULT_WRITE_LOCK } from "./vault/vault-coordination";
export { MainVaultEngine } from "./vault/main-engine";
export { WorkerVaultEngine, WorkerSession, type VaultPort } from "./vault/worker-engine";
export { WORKER_READY, type VaultReply, type VaultRequest } from "./vault/vault-messages";
export type { OpenRequest, PersistStep, SealedSession, VaultEngine } from "./vault/sealed-session";
export { IndexedDocument, commitDocument, validateCommitted, type CommitBatch } from "./vault/vault-commit";
export { impactOf, type Impact } from "./ops/impact";
export { addIds } from "./ops/ids";
export { bulkLabel, MAX_BULK_STEPS } from "./ops/bulk";
export { appClock, createAppClock, isoOfWallClock, setClockSource, wallClockMs, type AppClock } from "./ops/clock";
export {
  quickParse,
  type QuickChip,
  type QuickChipKind,
  type QuickParse,
  type QuickReminder,
  type QuickSuggestion,
} from "./quick/quick-parse";
export { looksLikeTodo, quickAddMeta } from "./quick/quick-meta";
export { acceptSuggestion, removeChip } from "./quick/quick-edits";
export {
  todoViews,
  eventViews,
  todoViewOf,
  eventViewOf,
  effectiveStatus,
  todoProject,
  todoPlace,
  calendarColour,
  STATUS_LABELS,
  type TodoView,
  type EventView,
  type ReminderForm,
  type CalendarColour,
} from "./todos/views";
export { TODO_STATUSES, REPEATS, PERSONAL, type TodoStatus, type Repeat, type Task } from "./todos/facets";
export { effectiveRank, compareTodos, topRank } from "./todos/order";
export { truncate32, truncate48, whenPart, reminderPart, momentLabel, statusToast, type WhenFields } from "./todos/texts";
export { todoPatch, OUTSIDE_EVENT, type TodoChange, type ItemPatch } from "./todos/patch";
export { completeTodo, reopenTodo, nextRepeatDay, type Completion, type CompleteOptions, type NewItem } from "./todos/complete";
export { todoReminderMoment, reconcileReminder, type Reconciliation, type ReconcileResult } from "./todos/reconcile";
