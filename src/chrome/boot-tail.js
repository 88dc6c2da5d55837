  function invoke(action) {
    if (action === "close") {
      window.dispatchEvent(new Event("zelno-close-request"));
      return Promise.resolve();
    }
    var host = window.__ZELNO_HOST__;
    if (!host) return Promise.reject("The desktop host is not reachable");
    return host.invoke("zelno_window", { action: action });
  }

  function boot() {
    mountZelnoTitlebar({ appName: ZELNO_APP_NAME, invoke: invoke });
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", boot, { once: true });
  } else {
    boot();
  }
})();
