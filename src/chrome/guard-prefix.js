(function () {
  "use strict";
  // Only the top-level page of the app origin gets a window frame.
  if (window.top !== window.self) return;
  var zelnoLocation = window.location;
  var zelnoOnApp =
    zelnoLocation.port === "" &&
    ((zelnoLocation.protocol === "zelno:" && zelnoLocation.hostname === "localhost") ||
      ((zelnoLocation.protocol === "http:" || zelnoLocation.protocol === "https:") &&
        zelnoLocation.hostname === "zelno.localhost"));
  if (!zelnoOnApp) return;
