(function () {
  "use strict";
  // The page's only road to the host: two commands, answered as JSON through WebKit's
  // message handler. Rejections are message strings.
  var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zelno;
  if (window.top !== window.self || !handler) return;
  function invoke(command, args) {
    return Promise.resolve(handler.postMessage(JSON.stringify({ cmd: command, args: args || {} })))
      .catch(function (error) {
        throw String((error && error.message) || error);
      })
      .then(function (text) {
        var answer = JSON.parse(text);
        if (answer.ok) return answer.value;
        throw String(answer.error);
      });
  }
  Object.defineProperty(window, "__ZELNO_HOST__", {
    value: Object.freeze({ invoke: invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
