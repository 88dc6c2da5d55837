  var SVG_NS = "http://www.w3.org/2000/svg";
  var ICONS = {
    back: "M14 6l-6 6 6 6M8 12h12",
    forward: "M10 6l6 6-6 6M4 12h12",
    minimize: "M5 12h14",
    maximize: "M6 6h12v12H6z",
    restore: "M8 8h10v10H8zM6 15H4V4h11v2",
    close: "M6 6l12 12M18 6L6 18",
  };
  var EDGES = ["north", "south", "east", "west", "north-east", "north-west", "south-east", "south-west"];
  var UNAVAILABLE = "Window control unavailable. Use the desktop window menu.";
  var NO_DRAG = "button, a, input, [role=tablist]";

  function icon(name) {
    var svg = document.createElementNS(SVG_NS, "svg");
    svg.setAttribute("viewBox", "0 0 24 24");
    svg.setAttribute("width", "24");
    svg.setAttribute("height", "24");
    svg.setAttribute("aria-hidden", "true");
    var path = document.createElementNS(SVG_NS, "path");
    path.setAttribute("d", ICONS[name]);
    svg.appendChild(path);
    return svg;
  }

  function button(label, iconName, onClick) {
    var el = document.createElement("button");
    el.type = "button";
    el.className = "zelno-window-button";
    el.setAttribute("aria-label", label);
    el.title = label;
    el.appendChild(icon(iconName));
    el.addEventListener("click", onClick);
    return el;
  }

  function mountZelnoTitlebar(options) {
    if (document.querySelector("[data-zelno-titlebar]")) return window.__ZELNO_TITLEBAR__;

    var appName = options.appName;
    var invoke = options.invoke;
    var root = document.documentElement;
    var maximized = false;
    var stateTimer = 0;
    var navigation = { back: function () {}, forward: function () {} };

    var header = document.createElement("header");
    header.className = "zelno-titlebar";
    header.setAttribute("data-zelno-titlebar", "");
    header.setAttribute("aria-label", appName + " window");

    var status = document.createElement("span");
    status.className = "zelno-window-status";
    status.setAttribute("role", "status");

    var maximizeButton;

    function reflect(result) {
      if (!result || typeof result !== "object" || typeof result.maximized !== "boolean") return;
      maximized = result.maximized;
      root.setAttribute("data-zelno-maximized", maximized ? "true" : "false");
      var label = maximized ? "Restore window" : "Maximize window";
      maximizeButton.setAttribute("aria-label", label);
      maximizeButton.title = label;
      maximizeButton.replaceChild(icon(maximized ? "restore" : "maximize"), maximizeButton.firstChild);
      status.textContent = "";
    }

    function send(action) {
      Promise.resolve()
        .then(function () {
          return invoke(action);
        })
        .then(reflect, function () {
          status.textContent = UNAVAILABLE;
        });
    }

    var nav = document.createElement("nav");
    nav.className = "zelno-titlebar-navigation";
    nav.setAttribute("aria-label", "Window navigation");
    var backButton = button("Back", "back", function () {
      navigation.back();
    });
    var forwardButton = button("Forward", "forward", function () {
      navigation.forward();
    });
    backButton.disabled = true;
    forwardButton.disabled = true;
    nav.appendChild(backButton);
    nav.appendChild(forwardButton);

    var drag = document.createElement("div");
    drag.className = "zelno-titlebar-drag";
    drag.setAttribute("data-zelno-drag", "");
    drag.textContent = appName;
    drag.addEventListener("mousedown", function (event) {
      if (event.button !== 0) return;
      var target = event.target;
      if (target instanceof Element && target.closest(NO_DRAG)) return;
      event.preventDefault();
      send(event.detail === 2 ? "toggle-maximize" : "drag");
    });

    var controls = document.createElement("div");
    controls.className = "zelno-window-controls";
    controls.appendChild(
      button("Minimize window", "minimize", function () {
        send("minimize");
      }),
    );
    maximizeButton = button("Maximize window", "maximize", function () {
      send("toggle-maximize");
    });
    controls.appendChild(maximizeButton);
    var closeButton = button("Close window", "close", function () {
      send("close");
    });
    closeButton.classList.add("zelno-window-close");
    controls.appendChild(closeButton);

    header.appendChild(nav);
    header.appendChild(drag);
    header.appendChild(controls);
    header.appendChild(status);

    EDGES.forEach(function (edge) {
      var handle = document.createElement("div");
      handle.className = "zelno-window-resize zelno-window-resize-" + edge;
      handle.setAttribute("aria-hidden", "true");
      handle.addEventListener("mousedown", function (event) {
        if (event.button !== 0 || maximized) return;
        event.preventDefault();
        send("resize-" + edge);
      });
      header.appendChild(handle);
    });

    root.setAttribute("data-zelno-desktop", "");
    document.body.insertBefore(header, document.body.firstChild);

    function onResize() {
      clearTimeout(stateTimer);
      stateTimer = setTimeout(function () {
        send("state");
      }, 80);
    }
    window.addEventListener("resize", onResize);

    var controller = {
      setNavigation: function (next) {
        navigation = { back: next.back, forward: next.forward };
        backButton.disabled = !next.canBack;
        forwardButton.disabled = !next.canForward;
      },
      dispose: function () {
        clearTimeout(stateTimer);
        window.removeEventListener("resize", onResize);
        header.remove();
        root.removeAttribute("data-zelno-desktop");
        delete window.__ZELNO_TITLEBAR__;
      },
    };
    window.__ZELNO_TITLEBAR__ = controller;
    send("state");
    window.dispatchEvent(new Event("zelno-titlebar-ready"));
    return controller;
  }
