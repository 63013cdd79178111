<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
    <context>
        <name>DebugStore</name>
        <message>
            <source>Receive</source>
            <translation>接收</translation>
        </message>
        <message>
            <source>Send</source>
            <translation>發送</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Data View</source>
            <translation>資料檢視</translation>
        </message>
        <message>
            <source>Curve View</source>
            <translation>曲線檢視</translation>
        </message>
        <message>
            <source>State View</source>
            <translation>狀態檢視</translation>
        </message>
        <message>
            <source>Rate View</source>
            <translation>額定檢視</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>簡訊</translation>
        </message>
        <message>
            <source>Alarm Prompt Dialog</source>
            <translation>報警提示對話框</translation>
        </message>
        <message>
            <source>MainWindow</source>
            <translation>主視窗</translation>
        </message>
        <message>
            <source>Communicate State</source>
            <translation>通訊狀態</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>輸入電壓</translation>
        </message>
        <message>
            <source>Input Abnormal Voltage</source>
            <translation>輸入異常電壓</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>輸出電壓</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負載</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>Battery Voltage</source>
            <translation>電池電壓</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>溫度</translation>
        </message>
        <message>
            <source>Battery Capacity</source>
            <translation>電池容量</translation>
        </message>
        <message>
            <source>SurplusTime</source>
            <translation>剩餘時間</translation>
        </message>
        <message>
            <source>min</source>
            <translation>分鐘</translation>
        </message>
        <message>
            <source>Beeper Alarm</source>
            <translation>蜂鳴器告警</translation>
        </message>
        <message>
            <source>Beeper Close</source>
            <translation>蜂鳴器關閉</translation>
        </message>
        <message>
            <source>Beeper Turn On</source>
            <translation>蜂鳴器開啟</translation>
        </message>
        <message>
            <source>Shutdown Active</source>
            <translation>關機啟動</translation>
        </message>
        <message>
            <source>Test in Progress</source>
            <translation>正在測試</translation>
        </message>
        <message>
            <source>UPS Type</source>
            <translation>UPS類型</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>在線式</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>後備式</translation>
        </message>
        <message>
            <source>UPS Status</source>
            <translation>UPS狀態</translation>
        </message>
        <message>
            <source>UPS Normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS Fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS Operating Mode</source>
            <translation>UPS工作模式</translation>
        </message>
        <message>
            <source>Inverter Mode</source>
            <translation>逆變模式</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Buck Active</source>
            <translation>降壓啟動</translation>
        </message>
        <message>
            <source>Battery Low</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Utility Status</source>
            <translation>市電狀態</translation>
        </message>
        <message>
            <source>Utility Normal</source>
            <translation>市電正常</translation>
        </message>
        <message>
            <source>Utility Fault</source>
            <translation>市電故障</translation>
        </message>
        <message>
            <source>Rating Voltage</source>
            <translation>額定電壓</translation>
        </message>
        <message>
            <source>Rating Current</source>
            <translation>額定電流</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>頻率</translation>
        </message>
        <message>
            <source>Manufacturer</source>
            <translation>製造商</translation>
        </message>
        <message>
            <source>UPS Model</source>
            <translation>UPS型號</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <source>R Phase Input Voltage</source>
            <translation>R相輸入電壓</translation>
        </message>
        <message>
            <source>S Phase Input Voltage</source>
            <translation>S相輸入電壓</translation>
        </message>
        <message>
            <source>T Phase Input Voltage</source>
            <translation>T相輸入電壓</translation>
        </message>
        <message>
            <source>R Phase Bypass Voltage</source>
            <translation>R相旁路電壓</translation>
        </message>
        <message>
            <source>S Phase Bypass Voltage</source>
            <translation>S相旁路電壓</translation>
        </message>
        <message>
            <source>T Phase Bypass Voltage</source>
            <translation>T相旁路電壓</translation>
        </message>
        <message>
            <source>R Phase Output Voltage</source>
            <translation>R相輸出電壓</translation>
        </message>
        <message>
            <source>S Phase Output Voltage</source>
            <translation>S相輸出電壓</translation>
        </message>
        <message>
            <source>T Phase Output Voltage</source>
            <translation>T相輸出電壓</translation>
        </message>
        <message>
            <source>Loading Of R</source>
            <translation>R相負載</translation>
        </message>
        <message>
            <source>Loading Of S</source>
            <translation>S相負載</translation>
        </message>
        <message>
            <source>Loading Of T</source>
            <translation>T相負載</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <translation>剩餘時間</translation>
        </message>
        <message>
            <source>Charge Current</source>
            <translation>充電電流</translation>
        </message>
        <message>
            <source>C</source>
            <translation>℃</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路頻率</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>輸出頻率</translation>
        </message>
        <message>
            <source>Rectifier Status</source>
            <translation>整流器狀態</translation>
        </message>
        <message>
            <source>Run Stop</source>
            <translation>停止運行</translation>
        </message>
        <message>
            <source>Operating</source>
            <translation>運行中</translation>
        </message>
        <message>
            <source>Battery Charging Status</source>
            <translation>電池充電狀態</translation>
        </message>
        <message>
            <source>Float Charge</source>
            <translation>浮充</translation>
        </message>
        <message>
            <source>Boost Charge</source>
            <translation>均充</translation>
        </message>
        <message>
            <source>System Status</source>
            <translation>系統狀態</translation>
        </message>
        <message>
            <source>AC Normal</source>
            <translation>市電正常</translation>
        </message>
        <message>
            <source>Back Up</source>
            <translation>後備</translation>
        </message>
        <message>
            <source>Three in Three out</source>
            <translation>三進三出</translation>
        </message>
        <message>
            <source>Three in One out</source>
            <translation>三進單出</translation>
        </message>
        <message>
            <source>Low Battery</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Low Battery Shutdown</source>
            <translation>電池低壓關機</translation>
        </message>
        <message>
            <source>Rectifier Rotation Error</source>
            <translation>整流器相序錯誤</translation>
        </message>
        <message>
            <source>Inverter Status</source>
            <translation>逆變器狀態</translation>
        </message>
        <message>
            <source>Static Switch Status</source>
            <translation>靜態開關狀態</translation>
        </message>
        <message>
            <source>Bypass AC Status</source>
            <translation>旁路交流狀態</translation>
        </message>
        <message>
            <source>Abnormal</source>
            <translation>異常</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Bypass Breaker Status</source>
            <translation>旁路斷路器狀態</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>斷開</translation>
        </message>
        <message>
            <source>On</source>
            <translation>閉合</translation>
        </message>
        <message>
            <source>Bypass Frequency Fail</source>
            <translation>旁路頻率異常</translation>
        </message>
        <message>
            <source>Short Circuit Shutdown</source>
            <translation>短路關機</translation>
        </message>
        <message>
            <source>Over Temperature Shutdown</source>
            <translation>過溫關機</translation>
        </message>
        <message>
            <source>Fail Shutdown</source>
            <translation>故障關機</translation>
        </message>
        <message>
            <source>Over Load Shutdown</source>
            <translation>過載關機</translation>
        </message>
        <message>
            <source>Bypass Breaker on Shutdown</source>
            <translation>旁路斷路器閉合關機</translation>
        </message>
        <message>
            <source>High DC Shutdown</source>
            <translation>直流過壓關機</translation>
        </message>
        <message>
            <source>EPO</source>
            <translation>緊急關機</translation>
        </message>
        <message>
            <source>Fail</source>
            <translation>故障</translation>
        </message>
        <message>
            <source>Rect. Voltage</source>
            <translation>整流電壓</translation>
        </message>
        <message>
            <source>Rect. Frequency</source>
            <translation>整流頻率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路電壓</translation>
        </message>
        <message>
            <source>Power Rating</source>
            <translation>額定功率</translation>
        </message>
        <message>
            <source>Buzzer alarm close</source>
            <translation>蜂鳴器告警關閉</translation>
        </message>
        <message>
            <source>Buzzer alarm turn on</source>
            <translation>蜂鳴器告警開啟</translation>
        </message>
        <message>
            <source>Shutdown mode inactive</source>
            <translation>關機模式解除</translation>
        </message>
        <message>
            <source>Shutdown mode active</source>
            <translation>關機模式啟動</translation>
        </message>
        <message>
            <source>Test in progress disappeared</source>
            <translation>測試結束</translation>
        </message>
        <message>
            <source>Test in progress happen</source>
            <translation>測試開始</translation>
        </message>
        <message>
            <source>Online UPS</source>
            <translation>在線式UPS</translation>
        </message>
        <message>
            <source>Backup UPS</source>
            <translation>後備式UPS</translation>
        </message>
        <message>
            <source>UPS normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS inverter mode</source>
            <translation>UPS逆變模式</translation>
        </message>
        <message>
            <source>UPS bypass mode</source>
            <translation>UPS旁路模式</translation>
        </message>
        <message>
            <source>Battery voltage normal</source>
            <translation>電池電壓正常</translation>
        </message>
        <message>
            <source>Battery voltage low</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Utility supply normal</source>
            <translation>市電供電正常</translation>
        </message>
        <message>
            <source>Utility supply fault</source>
            <translation>市電供電故障</translation>
        </message>
        <message>
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <source>Rectifier run stop</source>
            <translation>整流器停止運行</translation>
        </message>
        <message>
            <source>Rectifier operating</source>
            <translation>整流器運行</translation>
        </message>
        <message>
            <source>Battery float charge</source>
            <translation>電池浮充</translation>
        </message>
        <message>
            <source>Battery boost charge</source>
            <translation>電池均充</translation>
        </message>
        <message>
            <source>Systen AC normal</source>
            <translation>系統市電正常</translation>
        </message>
        <message>
            <source>System backup up</source>
            <translation>系統後備供電</translation>
        </message>
        <message>
            <source>Three in three out</source>
            <translation>三進三出</translation>
        </message>
        <message>
            <source>Three in one out</source>
            <translation>三進單出</translation>
        </message>
        <message>
            <source>Battery normal</source>
            <translation>電池正常</translation>
        </message>
        <message>
            <source>Low battery</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Low battery shutdown disappeared</source>
            <translation>電池低壓關機解除</translation>
        </message>
        <message>
            <source>Low battery shutdown happen</source>
            <translation>電池低壓關機</translation>
        </message>
        <message>
            <source>Rectifier rotation error disappeared</source>
            <translation>整流器相序錯誤解除</translation>
        </message>
        <message>
            <source>Rectifier rotation error happen</source>
            <translation>整流器相序錯誤</translation>
        </message>
        <message>
            <source>Inverter run stop</source>
            <translation>逆變器停止運行</translation>
        </message>
        <message>
            <source>Inverter operating</source>
            <translation>逆變器運行</translation>
        </message>
        <message>
            <source>Static switch in bypass mode</source>
            <translation>靜態開關處於旁路</translation>
        </message>
        <message>
            <source>Static switch in inverter mode</source>
            <translation>靜態開關處於逆變</translation>
        </message>
        <message>
            <source>Bypass AC abnormal</source>
            <translation>旁路交流異常</translation>
        </message>
        <message>
            <source>Bypass AC normal</source>
            <translation>旁路交流正常</translation>
        </message>
        <message>
            <source>Bypass breaker open</source>
            <translation>旁路斷路器斷開</translation>
        </message>
        <message>
            <source>Bypass breaker on</source>
            <translation>旁路斷路器閉合</translation>
        </message>
        <message>
            <source>Bypass frequency normal</source>
            <translation>旁路頻率正常</translation>
        </message>
        <message>
            <source>Bypass frequency abnormal</source>
            <translation>旁路頻率異常</translation>
        </message>
        <message>
            <source>Short circuit shutdown disappeared</source>
            <translation>短路關機解除</translation>
        </message>
        <message>
            <source>Short circuit shutdown happen</source>
            <translation>短路關機</translation>
        </message>
        <message>
            <source>Over temperature shutdown disappeared</source>
            <translation>過溫關機解除</translation>
        </message>
        <message>
            <source>Over temperature shutdown happen</source>
            <translation>過溫關機</translation>
        </message>
        <message>
            <source>Fail shutdown disappeared</source>
            <translation>故障關機解除</translation>
        </message>
        <message>
            <source>Fail shutdown happen</source>
            <translation>故障關機</translation>
        </message>
        <message>
            <source>Over load shutdown disappeared</source>
            <translation>過載關機解除</translation>
        </message>
        <message>
            <source>Over load shutdown happen</source>
            <translation>過載關機</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown disappeared</source>
            <translation>旁路斷路器閉合關機解除</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown happen</source>
            <translation>旁路斷路器閉合關機</translation>
        </message>
        <message>
            <source>High DC disappeared</source>
            <translation>直流過壓解除</translation>
        </message>
        <message>
            <source>High DC happen</source>
            <translation>直流過壓</translation>
        </message>
        <message>
            <source>EPO disappeared</source>
            <translation>緊急關機解除</translation>
        </message>
        <message>
            <source>EPO happen</source>
            <translation>緊急關機</translation>
        </message>
        <message>
            <source>Utility normal</source>
            <translation>市電正常</translation>
        </message>
        <message>
            <source>Utility fail</source>
            <translation>市電故障</translation>
        </message>
        <message>
            <source>Shutdown inactive</source>
            <translation>關機解除</translation>
        </message>
        <message>
            <source>Shutdown active</source>
            <translation>關機啟動</translation>
        </message>
        <message>
            <source>Battery test command</source>
            <translation>電池測試命令</translation>
        </message>
        <message>
            <source>Buzzer close command</source>
            <translation>蜂鳴器關閉命令</translation>
        </message>
        <message>
            <source>Cancel test command</source>
            <translation>取消測試命令</translation>
        </message>
        <message>
            <source>Cancel shutdown command</source>
            <translation>取消關機命令</translation>
        </message>
        <message>
            <source>UPS shutdown command</source>
            <translation>UPS關機命令</translation>
        </message>
        <message>
            <source>UPS standby command</source>
            <translation>UPS待機命令</translation>
        </message>
        <message>
            <source>Schedule start UPS command</source>
            <translation>定時開啟UPS命令</translation>
        </message>
        <message>
            <source>Schedule shutdown UPS command</source>
            <translation>定時關閉UPS命令</translation>
        </message>
        <message>
            <source>Schedule test command</source>
            <translation>定時測試命令</translation>
        </message>
        <message>
            <source>UPS connected</source>
            <translation>UPS已連接</translation>
        </message>
        <message>
            <source>UPS unconnected</source>
            <translation>UPS未連接</translation>
        </message>
        <message>
            <source>This is test SMS!</source>
            <translation>這是測試簡訊!</translation>
        </message>
        <message>
            <source>This is test Email</source>
            <translation>這是測試郵件</translation>
        </message>
        <message>
            <source>Shutdown OS</source>
            <translation>關閉作業系統</translation>
        </message>
        <message>
            <source>Open Failed</source>
            <translation>打開失敗</translation>
        </message>
        <message>
            <source>Communication port closed</source>
            <translation>通訊埠已關閉</translation>
        </message>
        <message>
            <source>COM open failed, modem is disconnected</source>
            <translation>串口打開失敗,數據機未連接</translation>
        </message>
        <message>
            <source>Modem connection failed</source>
            <translation>數據機連接失敗</translation>
        </message>
        <message>
            <source>Modem successful connection</source>
            <translation>數據機連接成功</translation>
        </message>
        <message>
            <source>Start up UPS</source>
            <translation>開啟UPS</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>關閉作業系統和UPS</translation>
        </message>
        <message>
            <source>UPS self-test until battery voltage low</source>
            <translation>UPS自檢至電池電壓低</translation>
        </message>
        <message>
            <source>UPS self-test for 10 seconds</source>
            <translation>UPS自檢10秒</translation>
        </message>
        <message>
            <source>UPS self-test for</source>
            <translation>UPS自檢</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>分鐘</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>每週</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Number of cells</source>
            <translation>電池節數</translation>
        </message>
        <message>
            <source>Group of cells</source>
            <translation>電池組數</translation>
        </message>
        <message>
            <source>Number of Single Cells</source>
            <translation>單體電池節數</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>電池安裝日期</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>電池額定容量(Ah)</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS功率(KVA)</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>單體電池高壓(V)</translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>單體電池低壓終止電壓(V)</translation>
        </message>
        <message>
            <source>Single Battery End of Discharge Voltage(V)</source>
            <translation>單體電池放電終止電壓(V)</translation>
        </message>
        <message>
            <source>Single Battery Full Charge Voltage(V)</source>
            <translation>單體電池充滿電壓(V)</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>參數設置</translation>
        </message>
        <message>
            <source>Schedule</source>
            <translation>定時計劃</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>日誌檔案</translation>
        </message>
        <message>
            <source>Close File</source>
            <translation>關機記錄</translation>
        </message>
        <message>
            <source>Schedule management</source>
            <translation>排程管理</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS 控制</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>UPS控制</translation>
        </message>
        <message>
            <source>About</source>
            <translation>關於</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;No Communication&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;無通訊&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=yellow&gt;Connecting&lt;/font&gt;</source>
            <translation>&lt;font color=yellow&gt;正在連接&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通訊成功</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Communication Failure&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通訊失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Open Failed&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;打開失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Battery Discharge Time</source>
            <translation>電池放電時間</translation>
        </message>
        <message>
            <source>Shutdown OS Countdown</source>
            <translation>關閉作業系統倒數計時</translation>
        </message>
        <message>
            <source>Battery Remaining Time</source>
            <translation>電池剩餘時間</translation>
        </message>
        <message>
            <source>Run Time:</source>
            <translation>運行時間:</translation>
        </message>
        <message>
            <source>Port:COM</source>
            <translation>埠:COM</translation>
        </message>
        <message>
            <source>Port:USB</source>
            <translation>埠:USB</translation>
        </message>
        <message>
            <source>Port:</source>
            <translation>埠:</translation>
        </message>
        <message>
            <source>Run time:</source>
            <translation>運行時間:</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>串口關閉</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>串口打開失敗</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>數據機連接失敗</translation>
        </message>
        <message>
            <source>Modem connection is successful</source>
            <translation>數據機連接成功</translation>
        </message>
        <message>
            <source>SMS:</source>
            <translation>簡訊:</translation>
        </message>
        <message>
            <source>Minimize(&amp;N)</source>
            <translation>最小化(&amp;N)</translation>
        </message>
        <message>
            <source>About(&amp;A)</source>
            <translation>關於(&amp;A)</translation>
        </message>
        <message>
            <source>Resume(&amp;R)</source>
            <translation>恢復(&amp;R)</translation>
        </message>
        <message>
            <source>Exit(&amp;Q)</source>
            <translation>退出(&amp;Q)</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>Do you want to exit </source>
            <translation>您確定要退出 </translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
        <message>
            <source>The OS could not be shut down: %1</source>
            <translation>無法關閉作業系統：%1</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The application is running!</source>
            <translation>程序已經在運行!</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be opened: %2</source>
            <translation>無法開啟鎖定檔 %1：%2</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be locked: %2</source>
            <translation>無法鎖定鎖定檔 %1：%2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
    </context>
    <context>
        <name>SmartHomeMsg</name>
        <message>
            <source>Widget</source>
            <translation>視窗</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>關閉</translation>
        </message>
        <message>
            <source>Shutdown the OS Countdown:</source>
            <translation>關閉作業系統倒數計時:</translation>
        </message>
        <message>
            <source>%1:%2:%3</source>
            <translation>%1:%2:%3</translation>
        </message>
    </context>
    <context>
        <name>Wizard</name>
        <message>
            <source>Wizard</source>
            <translation>精靈</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>監控模式:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通訊埠:</translation>
        </message>
        <message>
            <source>Number of Cells:</source>
            <translation>電池節數:</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(輸入範圍:1~99)</translation>
        </message>
        <message>
            <source>Setup Wizard</source>
            <translation>設置精靈</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>單相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>單相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>This wizard is used to configure parameters of the communication and the number of cells, click Next to continue.</source>
            <translation>本精靈用於設置通訊參數和電池節數,請點擊"下一步"繼續。</translation>
        </message>
        <message>
            <source>To set a specific function or parameters in detail, please click the button above the relevant section.</source>
            <translation>如需詳細設置某項功能或參數,請點擊上方相應的按鈕。</translation>
        </message>
        <message>
            <source>Communication protocols including single-phase serial protocol,three-phase serial protocol, our company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB protocol.</source>
            <translation>通訊協定包括單相串口協定、三相串口協定、本公司單相USB協定、本公司三相USB協定和Quorral單相USB協定。</translation>
        </message>
        <message>
            <source>For on-line machine, you need to set the number of batteries to get the total battery voltage section.</source>
            <translation>對於在線式UPS,需要設置電池節數以計算電池總電壓。</translation>
        </message>
    </context>
    <context>
        <name>data_thread</name>
        <message>
            <source>Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.</source>
            <translation>日誌檔案 %1 無法使用(%2),且無法移到一旁(%3);其記錄繼續等待。</translation>
        </message>
        <message>
            <source>Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.</source>
            <translation>日誌檔案 %1 無法使用(%2);已將其移到一旁並改名為 %3,並新建了檔案。</translation>
        </message>
        <message>
            <source>Log row %1 dropped: %2 refuses it (%3).</source>
            <translation>日誌記錄 %1 已捨棄:%2 拒絕寫入該記錄(%3)。</translation>
        </message>
    </context>
    <context>
        <name>ShutDownSystem</name>
        <message>
            <source>the shutdown command could not be run (%1)</source>
            <translation>無法執行關機命令（%1）</translation>
        </message>
        <message>
            <source>the shutdown command did not finish within %1 s</source>
            <translation>關機命令未在 %1 秒內結束</translation>
        </message>
        <message>
            <source>the shutdown command crashed</source>
            <translation>關機命令當機</translation>
        </message>
        <message>
            <source>the shutdown command exited with status %1</source>
            <translation>關機命令以狀態 %1 結束</translation>
        </message>
    </context>
    <context>
        <name>DataChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>DynamicChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>RTSingleGraphForm</name>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>C</source>
            <translation>℃</translation>
        </message>
        <message>
            <source>Hz</source>
            <translation>Hz</translation>
        </message>
    </context>
    <context>
        <name>RTThreeGraphForm</name>
        <message>
            <source>Input</source>
            <translation>輸入</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>輸出</translation>
        </message>
        <message>
            <source>Bypass</source>
            <translation>旁路</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負載</translation>
        </message>
        <message>
            <source>Input Information</source>
            <translation>輸入資訊</translation>
        </message>
        <message>
            <source>Output Information</source>
            <translation>輸出資訊</translation>
        </message>
        <message>
            <source>Bypass Information</source>
            <translation>旁路資訊</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負載</translation>
        </message>
    </context>
    <context>
        <name>RDSingleForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>無通訊</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在連線</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通訊成功</translation>
        </message>
        <message>
            <source>Communication Failure</source>
            <translation>通訊失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在中斷</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通訊狀態</translation>
        </message>
    </context>
    <context>
        <name>RDThreeForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>輸入電壓</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>輸出電壓</translation>
        </message>
        <message>
            <source>Load Percentage</source>
            <translation>負載百分比</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>輸出頻率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路電壓</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路頻率</translation>
        </message>
    </context>
    <context>
        <name>RTStateForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>無通訊</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在連線</translation>
        </message>
        <message>
            <source>Successful</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>Failed</source>
            <translation>失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在中斷</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>狀態</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>告警</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通訊狀態</translation>
        </message>
        <message>
            <source>Battery Status</source>
            <translation>電池狀態</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>電池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市電模式</translation>
        </message>
        <message>
            <source>Battery Normal</source>
            <translation>電池正常</translation>
        </message>
    </context>
    <context>
        <name>RateForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>設備資訊</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>額定資訊</translation>
        </message>
        <message>
            <source>Output Source</source>
            <translation>輸出來源</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>電池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市電模式</translation>
        </message>
    </context>
    <context>
        <name>ThreeRateForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>設備資訊</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>額定資訊</translation>
        </message>
    </context>
</TS>
